# The bots of the game scene, run whole and headless after the tutorial. They start in the middle of the world,
# some 25 m from their gardens: a plant standing in a bot's garden at the end means its bot walked there on the
# navigation mesh, arrived and planted. The gardens' spots lie between z = 20 and 40 (spawn points at z = 24 and
# 30), far from the player's gardens at z = 6, and nothing else is planted in a fresh data directory.
garden_scenario(a_bot_walks_to_its_garden_and_plants
  ARGS --headless --scene Play --seconds 120 --seed 3 --print-position BotPlant
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/road
  EXPECT "position of BotPlant: \\(-?[0-9]+\\.[0-9]+, [0-9.]+, [23][0-9]\\.[0-9]+\\)")
