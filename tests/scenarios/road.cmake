# The main road of a play-through, played by input: the shop, the gardens and the sell point. The stick's centre
# is at (200, 520) and its reach 100 pixels; the avatar walks 2 m a second and the view keeps facing +z, so a
# stick direction is a walking direction on the ground.

# From the spawn point (0, -6) to the shop at (-14, -10): left and a little back for 7.3 seconds.
set(GARDEN_WALK_TO_SHOP "0.5 down 0 200 520|0.6 move 0 104 547|7.9 up 0 104 547")
# The shop screen's buy buttons at 1280 x 720, by row.
set(GARDEN_SHOP_BUY_CARROT "785 234")
set(GARDEN_SHOP_BUY_CORN "785 442")

# The game scene's review object asks the store once for its prompt when the chosen seed (corn) is bought;
# the stand-in answers on a later frame.
garden_scenario(buying_the_chosen_seed_asks_for_a_review ARGS --headless --scene Play --seconds 10 --seed 1
  PREPARE ${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios/buy-garden
  SCRIPT "${GARDEN_WALK_TO_SHOP}|8.5 tap ${GARDEN_SHOP_BUY_CORN}"
  EXPECT "ReviewAsked\n(.*\n)?SeedIsBought, \\{\"WhatSeed\":\"Corn Seed\"\\}\n(.*\n)*Review prompt shown"
  CHECK_FILE preferences.json CHECK_FILE_CONTENT "\"Money\": .\n *\"type\": \"int\",\n *\"value\": 65\n")
