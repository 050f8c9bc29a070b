# SPDX-License-Identifier: MIT
"""Where the tests click and look: the client-area rectangles (x, y, width, height) of the controls
they use, as the windows' control tables place them, and the program's fixed texts."""

TITLE = "MARDEK: KELDRA"
ERROR_TITLE = "Error"
ODDS_TITLE = "Odds"
CLIENT_SIZE = (640, 480)

SURFACE, AIR, MISC = 1, 2, 3

# Switch button: (window it is in, rectangle, window it shows).
SWITCH_BUTTONS = {
    50: (SURFACE, (474, 10, 145, 25), AIR),
    51: (SURFACE, (474, 34, 145, 25), MISC),
    122: (AIR, (474, 10, 145, 25), SURFACE),
    123: (AIR, (474, 34, 145, 25), MISC),
    177: (MISC, (474, 10, 145, 25), SURFACE),
    178: (MISC, (474, 34, 145, 25), AIR),
}


class ResultPanel:
    """The roll button and result controls of one window."""

    def __init__(self, roll, red_die, blue_die, level, target, detection=None):
        self.roll = roll
        self.red_die = red_die
        self.blue_die = blue_die
        self.level = level
        self.target = target
        self.detection = detection


PANELS = {
    SURFACE: ResultPanel(roll=(490, 114, 113, 25), red_die=(500, 145, 50, 50), blue_die=(555, 145, 50, 50),
                         level=(526, 268, 41, 62), target=(160, 400, 253, 63)),
    AIR: ResultPanel(roll=(490, 118, 113, 25), red_die=(500, 145, 50, 50), blue_die=(555, 145, 50, 50),
                     level=(526, 273, 41, 62), target=(160, 400, 253, 63)),
    MISC: ResultPanel(roll=(490, 114, 113, 25), red_die=(500, 145, 50, 50), blue_die=(555, 145, 50, 50),
                      level=(526, 273, 41, 62), target=(160, 400, 253, 63), detection=(480, 200, 150, 25)),
}

# Window 1's inputs that the sound tests set.
TORPEDO_OPTION = (482, 82, 129, 17)
FIREPOWER = (8, 80, 41, 190)
TORPEDOES_FIRED = (8, 314, 41, 150)
TORPEDO_DAMAGE = (8, 338, 41, 160)


def centre(rectangle):
    x, y, width, height = rectangle
    return x + width // 2, y + height // 2


def combo_area(rectangle):
    """The closed face of a combo box, as far as it is sure to reach."""
    x, y, width, _height = rectangle
    return x, y, width, 20


def combo_face(rectangle):
    """A point on a combo box's closed face: its table height is that with the list open."""
    x, y, width, _height = rectangle
    return x + width // 2, y + 10
ASW_RATING = (8, 47, 41, 190)
# The two "Evading?" check boxes of the torpedo group: alike in caption and size, so they look the
# same exactly when both have the same state.
ATTACKER_EVADING_TORPEDO = (8, 386, 81, 17)
TARGET_EVADING_TORPEDO = (360, 314, 81, 17)

# Window 1's inputs that the tests of input given during a roll use.
GUNNERY_OPTION_AREA = (482, 66, 129, 33)  # both option buttons, "Gunnery Combat?" and "Torpedo Combat?"
GUNNERY_INPUTS = (0, 0, 470, 240)  # the gunnery group, heading to "Custom\Optional Modifier"
TORPEDO_INPUTS = (0, 240, 470, 158)  # the torpedo group, heading to its last row
TARGET_DEFENSE = (200, 80, 41, 200)
GUNNERY_CUSTOM_MODIFIER = (200, 194, 41, 150)
TORPEDO_RANGE = (104, 266, 41, 180)
LONG_LANCE = (192, 266, 193, 17)
# The gunnery group's two "Evading?" boxes: alike as the torpedo group's are.
ATTACKER_EVADING_GUNNERY = (8, 152, 81, 17)
TARGET_EVADING_GUNNERY = (200, 176, 81, 17)

# Window 2's.
AIR_TO_AIR_RATING = (8, 45, 41, 190)
AIR_OPTION_AREA = (482, 66, 135, 49)  # the three option buttons
ANTI_AIRCRAFT_OPTION = (482, 82, 129, 17)
AIR_INPUTS = (0, 0, 470, 398)

# The inputs the odds panel's test sets, beside those above.
NIGHT = (8, 200, 65, 17)  # window 1's gunnery "Night?"
BATTERY_RATING = (8, 155, 41, 190)
AIR_TO_SURFACE_OPTION = (482, 98, 135, 17)
BOMB_COUNT = (8, 313, 41, 190)
