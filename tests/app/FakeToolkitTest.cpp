// SPDX-License-Identifier: MIT
#include "toolkit/fake/FakeToolkit.h"

#include "toolkit/Media.h"

#include <array>
#include <gtest/gtest.h>
#include <stdexcept>

namespace keldra {
namespace {

// The fake stands in for the platform in every logic test, so its own contract is worth pinning.
class FakeToolkitTest : public testing::Test {
protected:
    // The create helper puts its controls into the Surface window, so that window has to be open
    // before a test starts.
    void SetUp() override
    {
        m_toolkit.openWindow(WindowId::Surface, {}, { 640, 480 }, "t", Visibility::Shown);
    }

    // Sets the id, kind and items and leaves the rest of the spec at its defaults. A span owns
    // nothing, so the caller's items must last at least as long as this call.
    void create(int id, ControlKind kind, std::span<const std::string_view> items = {})
    {
        ControlSpec controlSpec;
        controlSpec.id = ControlId { static_cast<std::int16_t>(id) };
        controlSpec.kind = kind;
        controlSpec.items = items;
        m_toolkit.createControl(WindowId::Surface, controlSpec);
    }

    FakeToolkit m_toolkit;
};

TEST_F(FakeToolkitTest, DrawsComeInTheirScriptedOrderAndAreChecked)
{
    m_toolkit.queueDraws({ 5, 0, 3 });
    EXPECT_EQ(m_toolkit.uniform(5), 5);
    EXPECT_EQ(m_toolkit.uniform(5), 0);
    // A refused draw isn't used up: the 3 stays next in line and is handed out by uniform(3)
    // below. The bound itself is a valid result.
    EXPECT_THROW(m_toolkit.uniform(2), std::logic_error); // 3 is outside 0..2
    EXPECT_EQ(m_toolkit.uniform(3), 3);
    EXPECT_THROW(m_toolkit.uniform(5), std::logic_error); // nothing left
    // The two calls that threw leave no bound behind.
    EXPECT_EQ(m_toolkit.drawBounds(), (std::vector<int> { 5, 5, 3 }));
}

TEST_F(FakeToolkitTest, PausesAdvanceOnlyTheVirtualClockAndSoundsAreHeardOnlyWhenLoaded)
{
    m_toolkit.openAudio();
    m_toolkit.loadSound(SoundId { 5 }, {});
    m_toolkit.playSound(SoundId { 5 });
    m_toolkit.pause(1300);
    // Sound 3 was not loaded, so this play is missing from the list below. The second play of
    // sound 5 comes at 1300 + 800 = 2100.
    m_toolkit.playSound(SoundId { 3 });
    m_toolkit.pause(800);
    m_toolkit.playSound(SoundId { 5 });
    EXPECT_EQ(m_toolkit.nowMs(), 2100);
    EXPECT_EQ(m_toolkit.soundsPlayed(),
        (std::vector<FakeToolkit::SoundPlay> { { SoundId { 5 }, 0 }, { SoundId { 5 }, 2100 } }));
}

TEST_F(FakeToolkitTest, EventsComeInOrderThenACloseSoALoopAlwaysEnds)
{
    create(52, ControlKind::OptionButton);
    create(53, ControlKind::OptionButton);
    m_toolkit.userChooseOption(ControlId { 53 });
    m_toolkit.queueClose(WindowId::Air);
    EXPECT_EQ(
        m_toolkit.waitForEvent(), (Event { Event::Kind::Control, ControlId { 53 }, WindowId::Surface }));
    EXPECT_EQ(m_toolkit.waitForEvent(), (Event { Event::Kind::Close, ControlId {}, WindowId::Air }));
    // The queue is empty by now, so this close is made up by the fake.
    EXPECT_EQ(m_toolkit.waitForEvent().kind, Event::Kind::Close);
}

TEST_F(FakeToolkitTest, OptionButtonsCreatedInARowFormOneGroup)
{
    create(52, ControlKind::OptionButton);
    create(53, ControlKind::OptionButton);
    // The push button ends the first group: 52 and 53 belong together and 55 stands alone.
    // Choosing 53 therefore clears 52 but not 55.
    create(54, ControlKind::PushButton);
    create(55, ControlKind::OptionButton);
    m_toolkit.setCheckState(ControlId { 52 }, CheckState::Checked);
    m_toolkit.setCheckState(ControlId { 55 }, CheckState::Checked);
    m_toolkit.userChooseOption(ControlId { 53 });
    EXPECT_FALSE(m_toolkit.isChecked(ControlId { 52 }));
    EXPECT_TRUE(m_toolkit.isChecked(ControlId { 53 }));
    EXPECT_TRUE(m_toolkit.isChecked(ControlId { 55 })); // a group of its own
}

TEST_F(FakeToolkitTest, AnEmptyPictureLeavesTheCurrentOne)
{
    create(60, ControlKind::Picture);
    m_toolkit.markPictureLoaded(ImageId { 60 });
    m_toolkit.showPicture(ControlId { 60 }, ImageId { 60 });
    // Image 188 was not marked as loaded, so the control has to keep image 60.
    m_toolkit.showPicture(ControlId { 60 }, ImageId { 188 });
    EXPECT_EQ(m_toolkit.picture(ControlId { 60 }), ImageId { 60 });
}

TEST_F(FakeToolkitTest, ProgramSetSelectionsRaiseNoEvent)
{
    static constexpr std::array<std::string_view, 3> items { "0", "1", "2" };
    create(3, ControlKind::ComboBox, items);
    m_toolkit.setComboSelection(ControlId { 3 }, 2);
    EXPECT_EQ(m_toolkit.comboSelection(ControlId { 3 }), 2);
    // The first wait already gives the made-up close, so setting the selection queued nothing.
    EXPECT_EQ(m_toolkit.waitForEvent(), (Event { Event::Kind::Close, ControlId {}, WindowId::Surface }));
    // Three items have the positions 0 to 2, so 3 is one past the end.
    EXPECT_THROW(m_toolkit.setComboSelection(ControlId { 3 }, 3), std::logic_error);
}

} // namespace
} // namespace keldra
