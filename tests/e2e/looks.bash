# What the game's screens look like, as picture.py requests (regions and the colours expected in them) and awk
# conditions over the answers; each check reads $shot (sourced by the e2e scripts after lib.bash). Places are in
# window pixels of a 640x480 window, where they equal the game's virtual units.

numbers() { look "$@" | tr '\n' ' '; }

# Loading picture: the (40, 40, 80) clear with the orange band across the middle.
loading_looks=(share 0 0 20 20 'abs(r - 40) <= 6 and abs(g - 40) <= 6 and abs(b - 80) <= 6'
  -- share 0 232 20 16 'abs(r - 187) <= 8 and abs(g - 124) <= 8 and abs(b - 66) <= 8')
loading_ok='$1 > 0.95 && $2 > 0.95'

# Title menu in place: the green play button at (0.7 * 640, 0.3 * 480), the sky colour (0, 0, 80) in the top rows,
# the fiery logo around (0.4 * 640, 0.7 * 480).
menu_looks=(share 412 136 12 16 'g > 150 and r < 120 and b < 140' -- share 0 0 640 8 '(r, g, b) == (0, 0, 80)'
  -- share 128 272 256 128 'r > 200 and 60 < g < 200 and b < 80')
menu_ok='$1 > 0.9 && $2 > 0.02 && $3 > 0.08'
# The dragon's red head, neck, body and wing, around (150, 240) above the logo: 28 to 42 % of this area, depending
# on the frame (the wing flaps); none of the skyline behind it is that red.
dragon_looks=(share 20 110 180 175 'r > 100 and g < 90 and b < 70')
menu_numbers() { numbers "${menu_looks[@]}"; }
is_menu() { holds "$menu_ok" $(menu_numbers); }

# A round: the green eight-digit score at the top centre and no play button.
is_round() {
  holds '$1 > 0.05 && $2 < 0.2' $(numbers share 250 20 140 24 'g > 200 and r < 150 and b < 150' \
    -- share 412 136 12 16 'g > 150 and r < 120 and b < 140')
}

# Game-over overlay: everything darkened (by 0.7 at most) under a yellow bar from the left at y 216 and an orange
# one from the right at y 264.
over_looks=(share 10 210 140 12 'r > 120 and g > 120 and b < 50'
  -- share 480 258 150 12 'r > 120 and 50 < g < 110 and b < 50' -- share 0 60 100 120 'max(r, g, b) <= 150')
over_ok='$1 > 0.9 && $2 > 0.9 && $3 > 0.97'
over_numbers() { numbers "${over_looks[@]}"; }
is_game_over() { holds "$over_ok" $(over_numbers); }

# Pause panel in place (landscape, pauseY 240): the orange middle between the Quit and Resume buttons, the yellow bar
# above it, and the rest of the screen darkened by 0.625.
pause_looks=(share 220 215 50 70 'r >= 165 and 95 <= g <= 145 and b <= 50'
  -- share 220 177 200 6 'r > 140 and g > 140 and b < 60' -- share 470 300 160 170 'max(r, g, b) <= 100')
pause_ok='$1 > 0.95 && $2 > 0.9 && $3 > 0.97'
pause_numbers() { numbers "${pause_looks[@]}"; }
is_paused() { holds "$pause_ok" $(pause_numbers); }
# The same panel slid in by Escape (or a focus loss): it comes down in steps of 24 from -64 and stops at pauseY 248,
# so everything is 8 pixels lower.
slid_pause_looks=(share 220 223 50 70 'r >= 165 and 95 <= g <= 145 and b <= 50'
  -- share 220 185 200 6 'r > 140 and g > 140 and b < 60' -- share 470 300 160 170 'max(r, g, b) <= 100')
slid_pause_numbers() { numbers "${slid_pause_looks[@]}"; }
is_slid_paused() { holds "$pause_ok" $(slid_pause_numbers); }

# Playing on: no panel, and the grey ground undarkened.
is_playing() {
  holds '$1 < 0.3 && $2 > 0.9' $(numbers share 220 215 50 70 'r >= 165 and 95 <= g <= 145 and b <= 50' \
    -- share 470 372 160 20 'max(r, g, b) > 100')
}

# The lists' text is compared pixel for pixel, so the menu must have finished sliding in (32 updates) first.
settle_menu() {
  local name
  name=$(basename "$shot" .png)
  sleep 0.6
  grab "$name-settled"
}
lists_text() { look mask 500 0 140 480 255 200 100 -- mask 500 0 140 480 200 255 100 | tr '\n' ' '; }
