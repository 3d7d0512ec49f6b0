"""The ten story levels of the level scene "Gameplay": the hand-edited source of truth.

make_gameplay.py turns this into assets/scenes/Gameplay.json; edit here, run it, commit both.

Every level is laid out in its own square of the scene, LEVEL_SPACING metres apart along x,
so that no level's objects sit inside another's. Positions below are local to the level's
square (metres, y up, -z forward); rotations are yaw in degrees. Everything a level owns
starts inactive and is switched on by the level set-up for the chosen level only.
"""

LEVEL_SPACING = 60.0

# The story's level table: one entry per level, in level order. Everything the game knows
# about a level comes from its entry: the level scene's configuration, the objective panel's
# text, the cash a completed level pays, the player's spawn and first weapon, and the level
# selection's buttons (their count). An eleventh level is one more entry here.
#
# Per level:
#   name          the level's square in the scene
#   time          the time allowance in seconds (informative: the battery has its own)
#   spawn, yaw    where the player starts
#   rule          how the level is won besides a "Finish" volume: "openButton" (a grab, then the
#                 open button in the "OpenAbleObject" volume), "lastObject" (the last grab),
#                 "itemButton" (the last grab, then the item button: the vehicle changes) or
#                 "fight" (the last grab shows the fire button; the story zombie's kill ends it)
#   cash          coins paid into the balance when the level is completed
#   objective     what the objective panel types as the level starts
#   cut_scene     (False) the level opens with the cut scene; its minimap waits for its end
#   open_volume   (False) "OpenAbleObject" volumes offer the level's open button
#   arrow_keeps_first_object  (False) the direction arrow never moves on from the first object
#   ally_meets    (True) touching the ally makes it follow; False: it is only seen
#   story_weapon  (False) the level starts with the story weapon (slot 14)
#   look          the ground, the walls round the square, their height, the fog's colour and
#                 distances, and the point lamps ((x, y, z), (r, g, b), range)
#   objects       (name, position): what must be found and grabbed, in the arrow's order
#   environment   (name, position): scenery of this level only
#   path          waypoint positions of the level's path, in walking order
#   arrows        (position, animate position): guide arrows and their stored positions
#   jump_scares   (name, position): scare props (not used by the set-up)
#   fight         (name, spot position, spot yaw): fight objects and their markers, or []
#   ally          (position, yaw) where the ally joins, or None
LEVELS = [
    dict(name="Ice-cream Street", time=180.0, spawn=(0.0, 0.82, 20.0), yaw=0.0,
         rule="openButton", cash=100,
         objective="Find the torch and the van key, then open the van at the end of the street.",
         cut_scene=True, open_volume=True, ally_meets=False, story_weapon=True,
         look=dict(floor="asphalt", walls="bricks", height=6.0, fog=([0.02, 0.02, 0.03, 1.0], 6.0, 32.0),
                   lamps=[
                       ((8.0, 4.5, 2.0), (1.0, 0.75, 0.45), 12.0),
                       ((-6.0, 3.5, -14.0), (0.7, 0.9, 1.0), 8.0)]),
         objects=[("Torch", (4.0, 0.4, 8.0)), ("Van Key", (-6.0, 0.4, -4.0))],
         environment=[("Ice-cream Van", (0.0, 0.0, -14.0)), ("Street Lamp", (8.0, 0.0, 2.0)),
                      ("Parked Car", (-9.0, 0.0, 10.0))],
         path=[(0.0, 0.0, 16.0), (2.0, 0.0, 6.0), (-4.0, 0.0, -4.0), (0.0, 0.0, -12.0)],
         arrows=[((2.0, 2.0, 12.0), (2.0, 2.0, 12.0))],
         jump_scares=[],
         fight=[],
         ally=None),
    dict(name="Playground", time=200.0, spawn=(0.0, 0.82, 20.0), yaw=0.0,
         rule="lastObject", cash=120,
         objective="Collect the teddy bear, the swing chain and the music box before the light runs out.",
         open_volume=True, story_weapon=True,
         look=dict(floor="grass", walls="planks", height=3.0, fog=([0.03, 0.04, 0.04, 1.0], 5.0, 30.0),
                   lamps=[
                       ((0.0, 4.0, 6.0), (0.8, 0.85, 1.0), 12.0)]),
         objects=[("Teddy Bear", (-8.0, 0.4, 6.0)), ("Swing Chain", (7.0, 0.4, -2.0)),
                  ("Music Box", (0.0, 0.4, -16.0))],
         environment=[("Slide", (-6.0, 0.0, 0.0)), ("Swing Set", (7.0, 0.0, -4.0)),
                      ("Sandpit", (0.0, 0.0, -8.0))],
         path=[(0.0, 0.0, 16.0), (-6.0, 0.0, 6.0), (6.0, 0.0, -2.0), (0.0, 0.0, -14.0)],
         arrows=[((-4.0, 2.0, 12.0), (-4.0, 2.0, 12.0)), ((4.0, 2.0, -8.0), (4.0, 2.0, -8.0))],
         jump_scares=[("Falling Swing", (7.0, 2.5, -4.0))],
         fight=[],
         ally=((2.0, 0.0, 16.0), 180.0)),
    dict(name="Basement", time=180.0, spawn=(0.0, 0.82, 18.0), yaw=0.0,
         rule="lastObject", cash=140,
         objective="Search the basement for the fuse, the crowbar and the lantern.",
         arrow_keeps_first_object=True, story_weapon=True,
         look=dict(floor="concrete", walls="bricks", height=3.5, fog=([0.02, 0.02, 0.02, 1.0], 4.0, 24.0),
                   lamps=[
                       ((0.0, 3.0, 0.0), (1.0, 0.7, 0.4), 9.0),
                       ((-10.0, 3.0, -12.0), (1.0, 0.4, 0.2), 6.0)]),
         objects=[("Fuse", (-10.0, 0.9, -10.0)), ("Crowbar", (9.0, 0.4, 4.0)),
                  ("Lantern", (0.0, 0.4, -18.0))],
         environment=[("Boiler", (-10.0, 0.0, -12.0)), ("Shelves", (10.0, 0.0, 2.0)),
                      ("Stairs", (0.0, 0.0, 20.0))],
         path=[(0.0, 0.0, 14.0), (-8.0, 0.0, -8.0), (8.0, 0.0, 2.0), (0.0, 0.0, -16.0)],
         arrows=[((0.0, 2.0, 10.0), (0.0, 2.0, 10.0))],
         jump_scares=[("Flickering Bulb", (0.0, 3.0, 0.0))],
         fight=[],
         ally=None),
    dict(name="School Corridor", time=220.0, spawn=(0.0, 0.82, 22.0), yaw=0.0,
         rule="lastObject", cash=160,
         objective="Find the class register and the locker key. Keep away from the lit doorways.",
         story_weapon=True,
         look=dict(floor="tiles", walls="paint", height=3.5, fog=([0.03, 0.03, 0.03, 1.0], 6.0, 30.0),
                   lamps=[
                       ((0.0, 3.2, 10.0), (0.85, 0.95, 1.0), 9.0),
                       ((0.0, 3.2, -10.0), (0.85, 0.95, 1.0), 9.0)]),
         objects=[("Class Register", (-4.0, 0.9, 4.0)), ("Locker Key", (4.0, 0.9, -12.0))],
         environment=[("Lockers", (-5.0, 0.0, 0.0)), ("Classroom Door", (5.0, 0.0, -10.0)),
                      ("Notice Board", (-5.0, 1.5, -16.0))],
         path=[(0.0, 0.0, 18.0), (0.0, 0.0, 6.0), (0.0, 0.0, -6.0), (0.0, 0.0, -18.0)],
         arrows=[((0.0, 2.0, 14.0), (0.0, 2.0, 14.0)), ((0.0, 2.0, -4.0), (0.0, 2.0, -4.0))],
         jump_scares=[("Slamming Locker", (-5.0, 1.0, 8.0))],
         fight=[("Janitor Zombie", (2.0, 0.0, -2.0), 180.0), ("Pupil Zombie", (-2.0, 0.0, -14.0), 160.0)],
         ally=None),
    dict(name="Graveyard", time=240.0, spawn=(0.0, 0.82, 24.0), yaw=0.0,
         rule="itemButton", cash=180,
         objective="Dig up the past: the shovel, the grave flowers, the old photo, then the truck waits.",
         story_weapon=True,
         look=dict(floor="earth", walls="stone", height=2.5, fog=([0.03, 0.04, 0.05, 1.0], 4.0, 26.0),
                   lamps=[
                       ((-10.0, 2.5, -12.0), (0.6, 0.7, 1.0), 10.0),
                       ((5.0, 2.5, 10.0), (0.6, 0.7, 1.0), 10.0)]),
         objects=[("Shovel", (-12.0, 0.4, 10.0)), ("Grave Flowers", (10.0, 0.4, 0.0)),
                  ("Old Photo", (-4.0, 0.4, -12.0)), ("Chapel Key", (6.0, 0.4, -20.0))],
         environment=[("Headstones", (0.0, 0.0, 4.0)), ("Crypt", (-10.0, 0.0, -14.0)),
                      ("Iron Gate", (0.0, 0.0, 22.0)), ("Dead Tree", (12.0, 0.0, -6.0))],
         path=[(0.0, 0.0, 20.0), (-10.0, 0.0, 8.0), (8.0, 0.0, -2.0), (-2.0, 0.0, -12.0), (4.0, 0.0, -20.0)],
         arrows=[((-6.0, 2.0, 16.0), (-6.0, 2.0, 16.0)), ((6.0, 2.0, -10.0), (6.0, 2.0, -10.0))],
         jump_scares=[("Crow Flock", (12.0, 4.0, -6.0))],
         fight=[],
         ally=None),
    dict(name="Forest Path", time=240.0, spawn=(0.0, 0.82, 24.0), yaw=0.0,
         rule="fight", cash=200,
         objective="Pick up the lost shoe and the compass, then stand your ground against the dead.",
         look=dict(floor="grass", walls="bark", height=8.0, fog=([0.02, 0.04, 0.03, 1.0], 4.0, 26.0),
                   lamps=[
                       ((10.0, 3.0, -16.0), (1.0, 0.7, 0.4), 10.0),
                       ((-6.0, 3.0, 8.0), (0.65, 0.8, 1.0), 10.0)]),
         objects=[("Lost Shoe", (-8.0, 0.3, 8.0)), ("Compass", (9.0, 0.3, -8.0))],
         environment=[("Pine Trees", (-12.0, 0.0, 0.0)), ("Fallen Log", (4.0, 0.0, 4.0)),
                      ("Hunting Hut", (10.0, 0.0, -18.0))],
         path=[(0.0, 0.0, 20.0), (-6.0, 0.0, 10.0), (6.0, 0.0, -4.0), (8.0, 0.0, -16.0)],
         arrows=[((-2.0, 2.0, 16.0), (-2.0, 2.0, 16.0))],
         jump_scares=[("Snapping Branch", (4.0, 3.0, 4.0))],
         fight=[],
         ally=((-3.0, 0.0, 18.0), 90.0)),
    dict(name="Toy Factory", time=260.0, spawn=(0.0, 0.82, 24.0), yaw=0.0,
         rule="fight", cash=220,
         objective="Gather the gear wheel, the power lever and the security card, then fight your way out.",
         look=dict(floor="concrete", walls="metal", height=7.0, fog=([0.03, 0.03, 0.02, 1.0], 6.0, 34.0),
                   lamps=[
                       ((-8.0, 5.0, 6.0), (1.0, 0.85, 0.6), 12.0),
                       ((8.0, 5.0, -10.0), (1.0, 0.85, 0.6), 12.0)]),
         objects=[("Gear Wheel", (-10.0, 1.0, 6.0)), ("Power Lever", (10.0, 1.0, -6.0)),
                  ("Security Card", (0.0, 1.0, -20.0))],
         environment=[("Conveyor Belt", (0.0, 0.0, 2.0)), ("Press Machine", (-10.0, 0.0, -10.0)),
                      ("Crates", (10.0, 0.0, 10.0))],
         path=[(0.0, 0.0, 20.0), (-8.0, 0.0, 6.0), (8.0, 0.0, -6.0), (0.0, 0.0, -18.0)],
         arrows=[((-4.0, 2.0, 14.0), (-4.0, 2.0, 14.0)), ((4.0, 2.0, -12.0), (4.0, 2.0, -12.0))],
         jump_scares=[("Puppet Drop", (0.0, 4.0, -4.0))],
         fight=[("Worker Zombie", (-4.0, 0.0, -4.0), 90.0), ("Foreman Zombie", (4.0, 0.0, -12.0), 200.0),
                ("Crate Stack", (6.0, 0.0, 0.0), 0.0)],
         ally=None),
    dict(name="Old Hospital", time=260.0, spawn=(0.0, 0.82, 24.0), yaw=0.0,
         rule="fight", cash=240,
         objective="Find the medicine box, the patient file and the ward key. Something walks the wards.",
         look=dict(floor="tiles", walls="paint", height=3.5, fog=([0.03, 0.04, 0.04, 1.0], 5.0, 28.0),
                   lamps=[
                       ((0.0, 3.2, 16.0), (0.7, 1.0, 0.85), 10.0),
                       ((-6.0, 3.2, -14.0), (0.7, 1.0, 0.85), 8.0)]),
         objects=[("Medicine Box", (-9.0, 0.9, 8.0)), ("Patient File", (9.0, 0.9, -4.0)),
                  ("Ward Key", (-6.0, 0.9, -18.0))],
         environment=[("Beds", (-9.0, 0.0, 4.0)), ("Wheelchair", (6.0, 0.0, 10.0)),
                      ("Reception Desk", (0.0, 0.0, 18.0))],
         path=[(0.0, 0.0, 20.0), (-8.0, 0.0, 8.0), (8.0, 0.0, -4.0), (-6.0, 0.0, -16.0)],
         arrows=[((0.0, 2.0, 12.0), (0.0, 2.0, 12.0))],
         jump_scares=[("Rolling Wheelchair", (6.0, 0.0, 10.0))],
         fight=[],
         ally=((3.0, 0.0, 20.0), 270.0)),
    dict(name="Shopping Mall", time=280.0, spawn=(0.0, 0.82, 24.0), yaw=0.0,
         rule="fight", cash=260,
         objective="Get the shop keys and the fuse box handle, then survive the night shift.",
         look=dict(floor="tiles", walls="concrete", height=8.0, fog=([0.02, 0.02, 0.03, 1.0], 8.0, 38.0),
                   lamps=[
                       ((0.0, 6.0, 0.0), (1.0, 0.9, 0.75), 16.0),
                       ((-12.0, 4.0, -6.0), (0.9, 0.4, 0.5), 8.0)]),
         objects=[("Shop Keys", (-12.0, 0.9, 4.0)), ("Fuse Box Handle", (12.0, 0.9, -8.0))],
         environment=[("Escalator", (0.0, 0.0, 0.0)), ("Shop Fronts", (-12.0, 0.0, -4.0)),
                      ("Fountain", (8.0, 0.0, 12.0))],
         path=[(0.0, 0.0, 20.0), (-10.0, 0.0, 4.0), (10.0, 0.0, -8.0), (0.0, 0.0, -20.0)],
         arrows=[((-6.0, 2.0, 14.0), (-6.0, 2.0, 14.0)), ((6.0, 2.0, -14.0), (6.0, 2.0, -14.0))],
         jump_scares=[("Mannequin", (-12.0, 0.0, -10.0))],
         fight=[("Guard Zombie", (-6.0, 0.0, -6.0), 45.0), ("Shopper Zombie", (6.0, 0.0, -16.0), 225.0)],
         ally=None),
    dict(name="Fairground", time=300.0, spawn=(0.0, 0.82, 26.0), yaw=0.0,
         rule="fight", cash=300,
         objective="Ride token, clown mask, generator fuse, gate key. Then end the show.",
         look=dict(floor="earth", walls="planks", height=4.0, fog=([0.04, 0.02, 0.04, 1.0], 6.0, 34.0),
                   lamps=[
                       ((-14.0, 6.0, -4.0), (1.0, 0.3, 0.3), 14.0),
                       ((10.0, 4.0, -8.0), (0.4, 0.5, 1.0), 12.0),
                       ((0.0, 3.0, 20.0), (1.0, 0.8, 0.5), 8.0)]),
         objects=[("Ride Token", (-14.0, 0.4, 10.0)), ("Clown Mask", (12.0, 0.4, 2.0)),
                  ("Generator Fuse", (-8.0, 0.4, -14.0)), ("Gate Key", (4.0, 0.4, -24.0))],
         environment=[("Ferris Wheel", (-14.0, 0.0, -4.0)), ("Carousel", (10.0, 0.0, -8.0)),
                      ("Ticket Booth", (5.0, 0.0, 21.0)), ("Ice-cream Stand", (6.0, 0.0, 12.0))],
         path=[(0.0, 0.0, 22.0), (-12.0, 0.0, 8.0), (10.0, 0.0, 0.0), (-6.0, 0.0, -12.0), (4.0, 0.0, -22.0)],
         arrows=[((-8.0, 2.0, 18.0), (-8.0, 2.0, 18.0)), ((8.0, 2.0, -4.0), (8.0, 2.0, -4.0)),
                 ((0.0, 2.0, -18.0), (0.0, 2.0, -18.0))],
         jump_scares=[("Jack-in-the-box", (12.0, 0.0, 4.0))],
         fight=[("Clown Zombie", (-4.0, 0.0, -6.0), 180.0), ("Barker Zombie", (8.0, 0.0, -16.0), 200.0)],
         ally=((-2.0, 0.0, 22.0), 0.0)),
]

# The player's weapon slots. Story levels 1 to 5 start with slot 14, hit mode with slot 2,
# everything else with slot 0. (name, owned, magazine, reserve)
WEAPON_SLOTS = [
    ("ak47", True, 30, 90),
    ("m4", False, 30, 120),
    ("pistol", False, 12, 48),
    ("sniper", False, 5, 20),
    ("shotgun", False, 8, 32),
    ("mp5", False, 32, 96),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("revolver", False, 6, 24),
]
# The slot hit mode starts with (the kit's choice; the hit-mode labels show its magazine at first).
HIT_MODE_WEAPON_SLOT = 2

# Seconds after the level starts when the ice-cream man drops his ghost form.
GHOST_TO_NORMAL_SECONDS = 45.0

# Seconds of light in the torch's battery, the same on every level.
BATTERY_SECONDS = 240.0

# The numbers authored into the result screens' labels, counted up when a screen opens.
COMPLETE_SCORE = 50
COMPLETE_CASH = 25
FAILED_SCORE = 10
FAILED_CASH = 0

# The studio's pages behind the info panel's link buttons.
STUDIO_LINKS = {
    "FacebookLink": "https://www.facebook.com/dimlightgame",
    "TwitterLink": "https://twitter.com/dimlightgame",
    "YoutubeLink": "https://www.youtube.com/@dimlightgame",
}

# ---- How the levels look and what they are built of ----
#
# Surfaces: (base colour, procedural texture, texture scale). Dark on purpose: the torch and a
# few lamps are the only light worth having.
SURFACES = {
    "asphalt": ([0.13, 0.13, 0.14, 1.0], "asphalt", 0.5),
    "concrete": ([0.24, 0.23, 0.22, 1.0], "plaster", 0.5),
    "bricks": ([0.28, 0.15, 0.12, 1.0], "brick", 1.0),
    "planks": ([0.26, 0.18, 0.11, 1.0], "wood", 1.0),
    "tiles": ([0.32, 0.33, 0.31, 1.0], "tiles", 1.0),
    "grass": ([0.09, 0.14, 0.07, 1.0], "grass", 1.0),
    "earth": ([0.15, 0.11, 0.08, 1.0], "asphalt", 0.7),
    "metal": ([0.3, 0.31, 0.33, 1.0], "metal", 1.0),
    "paint": ([0.45, 0.42, 0.38, 1.0], "plaster", 1.0),
    "bark": ([0.14, 0.1, 0.07, 1.0], "wood", 0.5),
    "stone": ([0.36, 0.36, 0.38, 1.0], "plaster", 1.0),
    "fabric": ([0.3, 0.08, 0.07, 1.0], "cloth", 2.0),
    "item": ([0.75, 0.62, 0.2, 1.0], "none", 1.0),
    "lamp": ([0.9, 0.8, 0.55, 1.0], "none", 1.0),
}

# The square is ROOM_SIZE wide and deep, centred on the level's origin.
ROOM_SIZE = (40.0, 60.0)

# What each piece of scenery is built of: boxes (local offset, size, surface), standing on the
# ground at the prop's position. Every box is solid: the walker is blocked and the zombies path
# round it.
PROPS = {
    "Ice-cream Van": [((0.0, 1.3, 0.0), (2.4, 2.6, 5.0), "paint"), ((0.0, 2.9, -1.0), (1.0, 0.6, 1.0), "fabric")],
    "Street Lamp": [((0.0, 2.25, 0.0), (0.2, 4.5, 0.2), "metal")],
    "Parked Car": [((0.0, 0.6, 0.0), (1.8, 1.2, 4.2), "metal"), ((0.0, 1.45, 0.3), (1.6, 0.5, 2.2), "metal")],
    "Slide": [((0.0, 1.0, 0.0), (1.0, 2.0, 1.0), "metal"), ((0.0, 0.6, 2.0), (0.8, 0.2, 3.0), "metal")],
    "Swing Set": [((-1.5, 1.25, 0.0), (0.2, 2.5, 0.2), "metal"), ((1.5, 1.25, 0.0), (0.2, 2.5, 0.2), "metal"),
                  ((0.0, 2.5, 0.0), (3.2, 0.15, 0.15), "metal")],
    "Sandpit": [((0.0, 0.15, 0.0), (4.0, 0.3, 4.0), "planks")],
    "Boiler": [((0.0, 1.2, 0.0), (2.0, 2.4, 2.0), "metal")],
    "Shelves": [((0.0, 1.0, 0.0), (0.6, 2.0, 4.0), "planks")],
    "Stairs": [((0.0, 0.5, 0.0), (3.0, 1.0, 2.0), "concrete"), ((0.0, 1.2, 1.0), (3.0, 0.4, 1.0), "concrete")],
    "Lockers": [((0.0, 1.0, 0.0), (0.6, 2.0, 8.0), "metal")],
    "Classroom Door": [((0.0, 1.5, 0.0), (0.3, 3.0, 2.0), "planks")],
    "Notice Board": [((0.0, 0.0, 0.0), (0.1, 1.0, 2.0), "planks")],
    "Headstones": [((-3.0, 0.5, 0.0), (1.0, 1.0, 0.25), "stone"), ((0.0, 0.6, -1.0), (1.0, 1.2, 0.25), "stone"),
                   ((3.0, 0.45, 0.5), (0.9, 0.9, 0.25), "stone")],
    "Crypt": [((0.0, 1.5, 0.0), (4.0, 3.0, 4.0), "stone")],
    "Iron Gate": [((-2.5, 1.25, 0.0), (0.3, 2.5, 0.3), "metal"), ((2.5, 1.25, 0.0), (0.3, 2.5, 0.3), "metal")],
    "Dead Tree": [((0.0, 2.5, 0.0), (0.5, 5.0, 0.5), "bark")],
    "Pine Trees": [((0.0, 3.0, -4.0), (0.6, 6.0, 0.6), "bark"), ((1.5, 3.0, 3.0), (0.6, 6.0, 0.6), "bark"),
                   ((-1.0, 3.0, 8.0), (0.6, 6.0, 0.6), "bark")],
    "Fallen Log": [((0.0, 0.35, 0.0), (4.0, 0.7, 0.7), "bark")],
    "Hunting Hut": [((0.0, 1.5, 0.0), (4.0, 3.0, 3.0), "planks")],
    "Conveyor Belt": [((0.0, 0.5, 0.0), (10.0, 1.0, 1.5), "metal")],
    "Press Machine": [((0.0, 1.75, 0.0), (2.5, 3.5, 2.5), "metal")],
    "Crates": [((0.0, 0.5, 0.0), (1.0, 1.0, 1.0), "planks"), ((1.2, 0.5, 0.3), (1.0, 1.0, 1.0), "planks"),
               ((0.6, 1.5, 0.1), (1.0, 1.0, 1.0), "planks")],
    "Beds": [((0.0, 0.35, 0.0), (1.0, 0.7, 2.0), "fabric"), ((0.0, 0.35, 3.0), (1.0, 0.7, 2.0), "fabric")],
    "Wheelchair": [((0.0, 0.45, 0.0), (0.7, 0.9, 0.7), "metal")],
    "Reception Desk": [((0.0, 0.55, 0.0), (4.0, 1.1, 1.0), "planks")],
    "Escalator": [((0.0, 1.0, 0.0), (2.0, 2.0, 6.0), "metal")],
    "Shop Fronts": [((0.0, 2.0, 0.0), (1.0, 4.0, 10.0), "tiles")],
    "Fountain": [((0.0, 0.4, 0.0), (3.0, 0.8, 3.0), "stone")],
    "Ferris Wheel": [((0.0, 4.0, 0.0), (0.5, 8.0, 6.0), "metal")],
    "Carousel": [((0.0, 0.5, 0.0), (5.0, 1.0, 5.0), "planks"), ((0.0, 2.0, 0.0), (0.4, 2.0, 0.4), "metal")],
    "Ticket Booth": [((0.0, 1.25, 0.0), (2.0, 2.5, 1.5), "planks")],
    "Ice-cream Stand": [((0.0, 0.6, 0.0), (2.0, 1.2, 1.0), "paint")],
    # A fight object that is no zombie: an obstacle the set-up moves onto its marker.
    "Crate Stack": [((0.0, 0.6, 0.0), (1.2, 1.2, 1.2), "planks"), ((0.0, 1.5, 0.0), (0.9, 0.6, 0.9), "planks")],
}

# The exit every level ends at: a door of the level's far wall and the "Finish" volume behind it.
# On level 1 the player opens it with the open button; from level 2 on it stands open.
EXIT_Z = -27.0
EXIT_DOOR_WIDTH = 2.4

# The ambient light of the level scene: dim, blue-grey.
AMBIENT = [0.09, 0.095, 0.12, 1.0]

# Hit mode is played on level 1's square (the main menu picks level 1 for it): where its
# targets come out, local to that square. Each is in front of the player's spawn and in the
# view from it, 10 to 12 m off (a target sees 15 m), clear of the parked car and the props,
# and faces the spawn, so a target sees a player who stays there and a shot reaches it.
HIT_TARGET_SPAWNS = [(-6.5, 0.0, 10.5), (-3.0, 0.0, 9.0), (0.0, 0.0, 8.5), (3.0, 0.0, 9.5), (6.5, 0.0, 10.5)]

# The level scene's sound registry: each clip field and the sound of assets/sounds it plays.
AUDIO_CLIPS = {
    "MainMenuClip": "menu_music",
    "LevelSelectionClip": "selection_music",
    "GamePlayClip": "gameplay_ambience",
    "PlayButtonClick": "click_play",
    "CloseButtonClip": "click_close",
    "GenericButtonClip": "click_button",
    "LevelFailedClip": "level_failed",
    "LevelSuccessClip": "level_complete",
    "AchievementUnlockedClip": "achievement",
    "JumpScars": "jump_scare",
    "typewritterEfect": "typewriter",
    "grab": "grab",
    "gameOver": "game_over",
    "openDoor": "door_open",
    "damange": "damage",
    "Thunder": "thunder",
    "Thunder2": "thunder_single",
    "Sunspense": "suspense",
}
