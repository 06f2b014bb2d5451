# Hired defenders in whole runs on the real navigation mesh, from a data directory with 100$ and, in garden 0,
# one pumpkin two thirds grown (tests/support/data/scenarios/defenders). The HUD's Defenders button opens the
# hire menu (1.0 s), the Guard's row hires one for 40$ (1.6 s) and the close button shuts the menu (2.2 s).
set(GARDEN_DEFENDERS_DATA ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/defenders)
set(GARDEN_DEFENDERS_HIRE "1.0 tap 100 227|1.6 tap 528 360|2.2 tap 831 258")

# At 10 s, by when the Guard waters the pumpkin, the B key makes a boss (the stone giant at this seed); the
# Guard leaves the pumpkin for it, meets it on its way and hits it. At 20 s the boss has lost health to
# it (nobody else hits it), and the balance of 60$ is in the preferences.
garden_scenario(defender_hired_with_money_fights_the_boss
  ARGS --headless --scene Play --dt 0.0333333 --time-scale 2 --seed 5 --seconds 20 --print-position Boss
  PREPARE ${GARDEN_DEFENDERS_DATA}
  SCRIPT "${GARDEN_DEFENDERS_HIRE}|10.0 key B"
  EXPECT "health of Boss: 1?[0-9]?[0-9]\\.00 of 200\\.00"
  CHECK_FILE preferences.json CHECK_FILE_CONTENT "\"Money\": \\{[^}]*\"value\": 60\n")

if(NOT GARDEN_XVFB)
  return()
endif()
# The same hire in the window: at 1.4 s the open menu, its two rows with their icons, counts and prices; at
# 12 s, after a few steps of the player to the left, the Guard (purple tabard) waters the pumpkin with its
# blue can raised, and the HUD shows the red dismiss button and 60$. The Guard stands by the pumpkin at the end.
set(defenders_window_dir ${GARDEN_WINDOW_DATA}/defender_hire_menu_and_watering)
garden_window_scenario(defender_hire_menu_and_watering
  ARGS --scene Play --seed 1 --seconds 12.5 --print-position Defender
  PREPARE ${GARDEN_DEFENDERS_DATA}
  SCRIPT "1.4 screenshot ${defenders_window_dir}/menu.png|${GARDEN_DEFENDERS_HIRE}|3.0 keydown W|3.0 keydown A|4.5 keyup A|4.5 keyup W|12.0 screenshot ${defenders_window_dir}/watering.png"
  # Within its stopping distance of the pumpkin at (-8, 4.7).
  EXPECT "position of Defender: \\(-7\\.[4-9][0-9], 0\\.[0-9][0-9], [34]\\.[0-9][0-9]\\)"
  PROBE size 1280 720
        colour 40 285 120 40 d8404a 40 0.5)
garden_window_probe(defender_hire_menu_and_watering menu.png size 1280 720
  # The rows on the dark panel, the Guard's purple and the Knight's teal icons, the red close button.
  colour 455 300 150 120 f3e9d2 12 0.5
  colour 505 302 46 46 6a3d9a 30 0.9
  colour 683 302 46 46 00897b 30 0.9
  colour 820 247 24 22 c62828 30 0.6
  colour 440 250 400 30 2e3b4e 40 0.3)
garden_window_probe(defender_hire_menu_and_watering watering.png size 1280 720
  # The Guard over garden 0: its tabard, the can raised by its head; no avatar blue there.
  colour 338 282 24 20 4a2d6e 30 0.6
  colour 362 262 10 14 4fa3d9 60 0.2
  not-colour 335 280 30 25 2f6fd6 60
  # The dismiss button, shown since the hire.
  colour 40 285 120 40 d8404a 40 0.5)
