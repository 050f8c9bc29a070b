// SPDX-License-Identifier: MIT
#include "verifiable/FreshSalt.h"

#include "verifiable/Crypto.h"
#include "verifiable/Seed.h"

namespace keldra::verifiable {

// Short, common and unlike one another when read aloud, in lowercase ASCII, so that a salt of them
// is typed, spoken and compared without doubt.
const std::array<std::string_view, 256> saltWordList { "anchor", "arch", "armor", "arrow", "ash", "aster",
    "atlas", "autumn", "badge", "baker", "bamboo", "banner", "barge", "barrel", "basin", "beacon", "bear",
    "beech", "bell", "berry", "birch", "blade", "blanket", "bloom", "bolt", "border", "bottle", "boulder",
    "bow", "bracket", "brass", "bread", "breeze", "brick", "bridge", "bronze", "brook", "broom", "bucket",
    "buckle", "bugle", "cabin", "cable", "cactus", "camel", "canal", "candle", "canoe", "canvas", "canyon",
    "carbon", "cargo", "carrot", "castle", "cedar", "cellar", "chalk", "chapel", "charm", "cherry", "chess",
    "chimney", "cider", "circle", "citrus", "clay", "cliff", "clock", "clover", "coal", "coast", "cobalt",
    "comet", "compass", "copper", "coral", "cotton", "cove", "crane", "crater", "crown", "cutter", "daisy",
    "dawn", "delta", "desert", "dial", "diamond", "dolphin", "dove", "drum", "dune", "eagle", "echo", "elbow",
    "elm", "ember", "engine", "falcon", "feather", "fern", "ferry", "fiddle", "field", "finch", "flag",
    "flame", "flint", "forest", "fossil", "fox", "frost", "garden", "garnet", "geyser", "ginger", "glacier",
    "glove", "goose", "granite", "grape", "gravel", "gull", "hammer", "harbor", "harp", "hawk", "hazel",
    "heron", "hill", "honey", "hook", "horizon", "hull", "iris", "island", "ivory", "jacket", "jasper",
    "jetty", "jewel", "jungle", "kayak", "kettle", "kite", "ladder", "lagoon", "lantern", "larch", "lark",
    "laurel", "lemon", "lens", "lily", "linen", "locket", "lotus", "magnet", "maple", "marble", "meadow",
    "melon", "meteor", "mill", "mint", "mirror", "monsoon", "moss", "mountain", "needle", "nettle", "nickel",
    "nutmeg", "oak", "oar", "ocean", "olive", "onyx", "opal", "orbit", "orchid", "otter", "owl", "oyster",
    "paddle", "palm", "parrot", "pearl", "pebble", "pepper", "pier", "pigeon", "pine", "planet", "plum",
    "pocket", "pond", "poppy", "port", "prism", "pulley", "quarry", "quartz", "quill", "rabbit", "radar",
    "raft", "rain", "raven", "reef", "ribbon", "ridge", "river", "robin", "rocket", "rope", "rudder",
    "saddle", "sail", "salmon", "sand", "satin", "scarf", "schooner", "seal", "shell", "shore", "signal",
    "silver", "sloop", "smoke", "snow", "sparrow", "spruce", "squall", "star", "steam", "stone", "storm",
    "summit", "swan", "tide", "timber", "torch", "tower", "trout", "tulip", "tundra", "turtle", "valley",
    "velvet", "violet", "walnut", "wave", "willow", "wind" };

// In the Words form, the first eight bytes are indexes into saltWordList and the other eight are
// ignored. In the Hex form all sixteen are used. The result depends on the bytes and the form
// alone, so reordering or replacing words in the list changes the salt that the same bytes give.
std::string saltOf(SaltForm form, std::span<const std::uint8_t, saltHexBytes> bytes)
{
    switch (form) {
    case SaltForm::Words: {
        // Bytes 0, 1, 2 begin the salt "anchor arch armor". A byte can't exceed 255, so the index
        // stays inside the 256 entries, and a repeated byte simply repeats its word. The space
        // goes before every word but the first, so nothing trails the last one.
        std::string salt;
        for (std::size_t i = 0; i < saltWords; ++i)
            salt += (salt.empty() ? "" : " ") + std::string(saltWordList[bytes[i]]);
        return salt;
    }
    case SaltForm::Hex:
        return hexOf(bytes);
    }
    // Reached only if form holds a value that is none of the enumerators. With no default label in
    // the switch, a compiler can still warn when a new form is left out.
    return {};
}

// Draws new bytes on every call and leaves their spelling to saltOf, which can thus be run on
// chosen bytes. An exception from fillWithSystemRandom passes through to the caller, so no salt is
// made from unfilled bytes.
std::string freshSalt(SaltForm form)
{
    // Always the full sixteen bytes, because saltOf takes a span of exactly that size, even though
    // the Words form uses half of them.
    std::array<std::uint8_t, saltHexBytes> bytes {};
    fillWithSystemRandom(bytes);
    return saltOf(form, bytes);
}

} // namespace keldra::verifiable
