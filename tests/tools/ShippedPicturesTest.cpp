// SPDX-License-Identifier: MIT
#include "ShippedFiles.h"
#include "tools/assetgen/Silhouette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace keldra::test {
namespace {

int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xff); }

// Mean over every pixel and every colour channel of the absolute difference, 0 to 255.
double meanAbsoluteDifference(const Bitmap& first, const Bitmap& second)
{
    long long sum = 0;
    for (std::size_t index = 0; index < first.pixels.size(); ++index) {
        for (const int shift : { 0, 8, 16 })
            sum += std::abs(channel(first.pixels[index], shift) - channel(second.pixels[index], shift));
    }
    return static_cast<double>(sum) / static_cast<double>(first.pixels.size() * 3);
}

// The contrast ratio of two colours by their relative luminance, as accessibility guidelines
// measure it: 1 for equal colours, 21 for black on white.
double contrastRatio(std::uint32_t first, std::uint32_t second)
{
    const auto luminance = [](std::uint32_t pixel) {
        const auto linear = [](int value) {
            const double fraction = value / 255.0;
            return fraction <= 0.04045 ? fraction / 12.92 : std::pow((fraction + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(channel(pixel, 16)) + 0.7152 * linear(channel(pixel, 8))
            + 0.0722 * linear(channel(pixel, 0));
    };
    const double lighter = std::max(luminance(first), luminance(second));
    const double darker = std::min(luminance(first), luminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

// Counts the separate white blobs in the square of the face where pips can lie.
int countPips(const Bitmap& die)
{
    constexpr int from = 8;
    constexpr int to = 42;
    const auto isPip = [&die](int x, int y) {
        const std::uint32_t pixel = die.pixels[static_cast<std::size_t>(y * die.width + x)];
        return std::min({ channel(pixel, 0), channel(pixel, 8), channel(pixel, 16) }) > 190;
    };
    std::set<std::pair<int, int>> seen;
    int pips = 0;
    for (int y = from; y < to; ++y) {
        for (int x = from; x < to; ++x) {
            if (!isPip(x, y) || seen.contains({ x, y }))
                continue;
            ++pips;
            std::vector<std::pair<int, int>> flood { { x, y } };
            seen.insert({ x, y });
            while (!flood.empty()) {
                const auto [cx, cy] = flood.back();
                flood.pop_back();
                for (const auto& [dx, dy] :
                    { std::pair { 1, 0 }, std::pair { -1, 0 }, std::pair { 0, 1 }, std::pair { 0, -1 } }) {
                    const int nx = cx + dx;
                    const int ny = cy + dy;
                    if (nx >= from && nx < to && ny >= from && ny < to && isPip(nx, ny)
                        && seen.insert({ nx, ny }).second)
                        flood.push_back({ nx, ny });
                }
            }
        }
    }
    return pips;
}

class ShippedPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const ShippedPicture& picture : shippedPictures()) {
            const std::optional<Bitmap> decoded
                = decodeBmp(readWholeFile(builtFilesFolder() / (picture.name + ".bmp")));
            if (decoded)
                s_decoded.emplace(picture.name, *decoded);
        }
    }

    static const Bitmap& picture(const std::string& name)
    {
        static const Bitmap empty;
        const auto found = s_decoded.find(name);
        return found == s_decoded.end() ? empty : found->second;
    }

    static std::vector<std::string> names(const std::string& prefix, int from, int to)
    {
        std::vector<std::string> result;
        for (int number = from; number <= to; ++number)
            result.push_back(prefix + std::to_string(number));
        return result;
    }

    static inline std::map<std::string, Bitmap> s_decoded;
};

TEST_F(ShippedPictures, AreUncompressed24BitBottomUpBitmapsOfTheirControlsSize)
{
    for (const ShippedPicture& expected : shippedPictures()) {
        SCOPED_TRACE(expected.name);
        const std::vector<std::uint8_t> bytes = readWholeFile(builtFilesFolder() / (expected.name + ".bmp"));
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(read32(bytes, 2), bytes.size());
        EXPECT_EQ(read32(bytes, 14), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(static_cast<std::int32_t>(read32(bytes, 18)), expected.width);
        EXPECT_EQ(static_cast<std::int32_t>(read32(bytes, 22)), expected.height)
            << "positive height: rows bottom-up";
        EXPECT_EQ(read16(bytes, 28), 24u);
        EXPECT_EQ(read32(bytes, 30), 0u) << "BI_RGB";
        const std::size_t rowBytes = (static_cast<std::size_t>(expected.width) * 3 + 3) / 4 * 4;
        EXPECT_EQ(bytes.size(), read32(bytes, 10) + rowBytes * static_cast<std::size_t>(expected.height));

        const Bitmap& decoded = picture(expected.name);
        EXPECT_EQ(decoded.width, expected.width) << "the program's own loader takes it";
        EXPECT_EQ(decoded.height, expected.height);
    }
}

// Dense screens get each picture drawn afresh at twice the size: the same picture, only sharper,
// so two by two of its pixels averaged give back the plain one within the softness of the edges.
TEST_F(ShippedPictures, EachComesAlsoAtTwiceItsSizeShowingTheSame)
{
    for (const ShippedPicture& expected : shippedPictures()) {
        SCOPED_TRACE(expected.name + "@2x");
        const std::vector<std::uint8_t> bytes
            = readWholeFile(builtFilesFolder() / (expected.name + "@2x.bmp"));
        const std::optional<Bitmap> large = decodeBmp(bytes);
        ASSERT_TRUE(large.has_value());
        EXPECT_EQ(read16(bytes, 28), 24u);
        EXPECT_EQ(read32(bytes, 30), 0u) << "BI_RGB";
        ASSERT_EQ(large->width, expected.width * 2);
        ASSERT_EQ(large->height, expected.height * 2);

        const Bitmap& plain = picture(expected.name);
        ASSERT_EQ(plain.width, expected.width);
        Bitmap averaged { plain.width, plain.height, std::vector<std::uint32_t>(plain.pixels.size()) };
        for (int y = 0; y < plain.height; ++y) {
            for (int x = 0; x < plain.width; ++x) {
                std::uint32_t pixel = 0;
                for (const int shift : { 0, 8, 16 }) {
                    int sum = 0;
                    for (const auto& [dx, dy] : { std::pair { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } })
                        sum += channel(
                            large->pixels[static_cast<std::size_t>((2 * y + dy) * large->width + 2 * x + dx)],
                            shift);
                    pixel |= static_cast<std::uint32_t>((sum + 2) / 4) << shift;
                }
                averaged.pixels[static_cast<std::size_t>(y * plain.width + x)] = pixel;
            }
        }
        EXPECT_LT(meanAbsoluteDifference(averaged, plain), 1.0);
    }
}

TEST_F(ShippedPictures, EachDieFaceShowsItsNumberOfWhitePipsOnItsColour)
{
    for (const auto& [colour, redder] : { std::pair { "red", true }, std::pair { "blue", false } }) {
        for (int face = 0; face <= 6; ++face) {
            const std::string name = colour + std::to_string(face);
            SCOPED_TRACE(name);
            const Bitmap& die = picture(name);
            ASSERT_EQ(die.pixels.size(), 50u * 50u);
            EXPECT_EQ(countPips(die), face);
            // A point of the face that no layout puts a pip on.
            const std::uint32_t faceColour = die.pixels[10 * 50 + 25];
            const int redMinusBlue = channel(faceColour, 16) - channel(faceColour, 0);
            EXPECT_GT(redder ? redMinusBlue : -redMinusBlue, 60);
        }
    }
}

// The smallest mark that tells two results apart at a glance (one die pip, one splash, one flash)
// covers about 2% of its picture at a contrast of 75 levels or more: 0.02 x 75 = 1.5 on average.
// Two renderings that differ only in noise or antialiasing stay well under 0.5.
constexpr double clearlyDifferent = 1.5;

TEST_F(ShippedPictures, EveryPictureDiffersClearlyFromEveryOtherOfItsSet)
{
    std::vector<std::string> ships { "ship0" };
    for (const char* family : { "ship_h", "ship_m", "torphit" }) {
        for (const std::string& name : names(family, 1, 4))
            ships.push_back(name);
    }
    std::vector<std::string> aircraft { "aircraft0" };
    std::vector<std::string> submarines { "sub0", "sub1" };
    for (const char* family : { "aircraft_h", "aircraft_m" }) {
        for (const std::string& name : names(family, 1, 4))
            aircraft.push_back(name);
    }
    for (const char* family : { "sub_h", "sub_m" }) {
        for (const std::string& name : names(family, 1, 4))
            submarines.push_back(name);
    }
    for (const std::vector<std::string>& set :
        { names("red", 0, 6), names("blue", 0, 6), ships, aircraft, submarines }) {
        for (std::size_t first = 0; first < set.size(); ++first) {
            for (std::size_t second = first + 1; second < set.size(); ++second) {
                SCOPED_TRACE(set[first] + " against " + set[second]);
                const Bitmap& one = picture(set[first]);
                const Bitmap& other = picture(set[second]);
                ASSERT_FALSE(one.pixels.empty());
                ASSERT_EQ(one.pixels.size(), other.pixels.size());
                EXPECT_GT(meanAbsoluteDifference(one, other), clearlyDifferent);
            }
        }
    }
}

TEST_F(ShippedPictures, HitPicturesDepartFurtherFromTheUnharmedTargetWithEachLevel)
{
    for (const auto& [plain, hits] : { std::pair { "ship0", "ship_h" }, std::pair { "ship0", "torphit" },
             std::pair { "aircraft0", "aircraft_h" }, std::pair { "sub0", "sub_h" } }) {
        double previous = 0.0;
        for (int level = 1; level <= 4; ++level) {
            const std::string name = hits + std::to_string(level);
            SCOPED_TRACE(name);
            ASSERT_FALSE(picture(name).pixels.empty());
            const double departure = meanAbsoluteDifference(picture(plain), picture(name));
            EXPECT_GT(departure, previous);
            previous = departure;
        }
    }
}

TEST_F(ShippedPictures, TheSubmarineStandsOffTheWaterAroundHer)
{
    const Bitmap& submarine = picture("sub0");
    ASSERT_EQ(submarine.width, 253);
    const auto at
        = [&submarine](int x, int y) { return submarine.pixels[static_cast<std::size_t>(y * 253 + x)]; };
    // Her hull amidships against the open water ahead of and astern of her, at the same depth.
    for (const int y : { 38, 41, 44 }) {
        SCOPED_TRACE("depth " + std::to_string(y));
        EXPECT_GE(contrastRatio(at(126, y), at(30, y)), 2.5);
        EXPECT_GE(contrastRatio(at(126, y), at(225, y)), 2.5);
    }
}

// --- Where a result lands: misses clear of the target, hits on her ---

using assetgen::Silhouette;
using assetgen::TargetKind;

// A result a few pixels off her outline still reads as touching her at 1x.
constexpr int clearanceAt1x = 3;
// A change of less than this many levels in every channel is lost in the antialiasing of an edge.
constexpr int visibleChange = 32;

// The silhouette grown by `reach` pixels in every direction, as a disc.
Silhouette grown(const Silhouette& silhouette, int reach)
{
    Silhouette result { silhouette.width, silhouette.height, silhouette.covered };
    for (int y = 0; y < silhouette.height; ++y) {
        for (int x = 0; x < silhouette.width; ++x) {
            if (!silhouette.covers(x, y))
                continue;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (dx * dx + dy * dy <= reach * reach && nx >= 0 && nx < silhouette.width && ny >= 0
                        && ny < silhouette.height)
                        result.covered[static_cast<std::size_t>(ny * silhouette.width + nx)] = true;
                }
            }
        }
    }
    return result;
}

int largestChannelDifference(std::uint32_t first, std::uint32_t second)
{
    int largest = 0;
    for (const int shift : { 0, 8, 16 })
        largest = std::max(largest, std::abs(channel(first, shift) - channel(second, shift)));
    return largest;
}

// Pixels of the silhouette where the two pictures differ by more than `threshold` levels in some
// channel, and the box that holds them, for the message of a failure.
struct ChangeInside {
    int changed = 0;
    int covered = 0;
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;

    double fraction() const { return covered == 0 ? 0.0 : static_cast<double>(changed) / covered; }
    std::string box() const
    {
        return changed == 0 ? std::string("none")
                            : "x " + std::to_string(left) + ".." + std::to_string(right) + ", y "
                + std::to_string(top) + ".." + std::to_string(bottom);
    }
};

ChangeInside changeInside(
    const Silhouette& silhouette, const Bitmap& first, const Bitmap& second, int threshold)
{
    ChangeInside change;
    for (int y = 0; y < silhouette.height; ++y) {
        for (int x = 0; x < silhouette.width; ++x) {
            if (!silhouette.covers(x, y))
                continue;
            ++change.covered;
            const auto index = static_cast<std::size_t>(y * silhouette.width + x);
            if (largestChannelDifference(first.pixels[index], second.pixels[index]) <= threshold)
                continue;
            ++change.changed;
            change.left = std::min(change.left, x);
            change.right = std::max(change.right, x);
            change.top = std::min(change.top, y);
            change.bottom = std::max(change.bottom, y);
        }
    }
    return change;
}

struct TargetSet {
    TargetKind kind;
    std::string plain;
    std::vector<std::string> hitFamilies;
    std::string missFamily;
};

const std::vector<TargetSet>& targetSets()
{
    static const std::vector<TargetSet> sets {
        { TargetKind::Ship, "ship0", { "ship_h", "torphit" }, "ship_m" },
        { TargetKind::Aircraft, "aircraft0", { "aircraft_h" }, "aircraft_m" },
        { TargetKind::Submarine, "sub0", { "sub_h" }, "sub_m" },
    };
    return sets;
}

class TargetPictures : public ShippedPictures {
protected:
    static Bitmap load(const std::string& name, int scale)
    {
        const std::string file = name + (scale == 1 ? "" : "@2x") + ".bmp";
        return decodeBmp(readWholeFile(builtFilesFolder() / file)).value_or(Bitmap {});
    }
};

// A miss must not look like a hit: no column, burst, tracer or bubble comes within a few pixels of
// her, so every pixel there is exactly as in her unharmed picture, at both sizes.
TEST_F(TargetPictures, MissesLandClearOfTheTarget)
{
    for (const int scale : { 1, 2 }) {
        for (const TargetSet& set : targetSets()) {
            const Silhouette clearance
                = grown(assetgen::targetSilhouette(set.kind, scale), clearanceAt1x * scale);
            const Bitmap plain = load(set.plain, scale);
            ASSERT_EQ(plain.pixels.size(), clearance.covered.size());
            for (const std::string& miss : names(set.missFamily, 1, 4)) {
                SCOPED_TRACE(miss + " at " + std::to_string(scale) + "x");
                const Bitmap picture = load(miss, scale);
                ASSERT_EQ(picture.pixels.size(), plain.pixels.size());
                const ChangeInside change = changeInside(clearance, plain, picture, 0);
                EXPECT_EQ(change.changed, 0) << "changed near her: " << change.box();
            }
        }
    }
}

// A hit shows on her: fire, smoke, a blast or a break over her own outline, not beside it. A level-1
// hit must read at 1x, and each level must read as a clear step up from the one before, so each marks
// a clearly larger part of her than the last (the columns of a second torpedo alone do not).
constexpr double leastMarkedAtLevel1 = 0.08;
constexpr double leastMoreMarkedPerLevel = 0.08;

TEST_F(TargetPictures, HitsMarkTheTargetItselfAndMoreAtEachLevel)
{
    for (const TargetSet& set : targetSets()) {
        const Silhouette silhouette = assetgen::targetSilhouette(set.kind);
        const Bitmap plain = load(set.plain, 1);
        ASSERT_EQ(plain.pixels.size(), silhouette.covered.size());
        for (const std::string& family : set.hitFamilies) {
            double previous = leastMarkedAtLevel1 - leastMoreMarkedPerLevel;
            for (const std::string& hit : names(family, 1, 4)) {
                SCOPED_TRACE(hit);
                const Bitmap picture = load(hit, 1);
                ASSERT_EQ(picture.pixels.size(), plain.pixels.size());
                const double marked = changeInside(silhouette, plain, picture, visibleChange).fraction();
                EXPECT_GE(marked, previous + leastMoreMarkedPerLevel);
                previous = marked;
            }
        }
    }
}

// The instruments of the two tests above, on a silhouette and pictures made by hand.
TEST(SilhouetteMeasures, GrowAsADiscAndCountOnlyWhatLiesInside)
{
    Silhouette dot { 9, 9, std::vector<bool>(81) };
    dot.covered[4 * 9 + 4] = true;
    const Silhouette disc = grown(dot, 2);
    EXPECT_TRUE(disc.covers(4, 2));
    EXPECT_TRUE(disc.covers(5, 5));
    EXPECT_FALSE(disc.covers(2, 2)) << "a corner of the square lies outside the disc";
    EXPECT_FALSE(disc.covers(4, 1));
    EXPECT_EQ(std::count(disc.covered.begin(), disc.covered.end(), true), 13);

    const Bitmap plain { 9, 9, std::vector<std::uint32_t>(81, 0xff102030) };
    Bitmap marked = plain;
    marked.pixels[4 * 9 + 5] = 0xff102030 + 33; // inside, beyond the threshold
    marked.pixels[3 * 9 + 4] = 0xff102030 + 32; // inside, at it
    marked.pixels[0] = 0xffffffff; // outside
    const ChangeInside change = changeInside(disc, plain, marked, visibleChange);
    EXPECT_EQ(change.changed, 1);
    EXPECT_EQ(change.covered, 13);
    EXPECT_EQ(change.box(), "x 5..5, y 4..4");
    EXPECT_EQ(changeInside(disc, plain, marked, 0).changed, 2);
}

} // namespace
} // namespace keldra::test
