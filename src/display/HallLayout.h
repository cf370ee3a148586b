#pragma once
// Where each part of the hall layout goes, for any window size. Everything is a share of the
// window: bands from top to bottom (the two colour blocks, each with its caption strip over its
// score; the penalty lamps under each block; a line for the bout's state; the clock), with
// one margin all round and between the blocks. The blocks are mirror images about the centre
// line, and so are the lamps: step 1 of each row nearest the centre, growing outwards.

#include <QRect>

#include <array>

namespace pelmar {

struct HallGeometry {
    static constexpr int Left = 0, Right = 1;
    int margin = 0;
    std::array<QRect, 2> blocks;   // the colour blocks
    std::array<QRect, 2> captions; // caption strip at the top of each block
    std::array<QRect, 2> scores;   // the score's box: digit tops at its top, the comma's foot at its bottom
    int frame = 0;                 // width of the winner's frame, drawn inside its block
    // Lamps row by row (J, K, M), step 1 first; and the row letters.
    std::array<std::array<QRect, 9>, 2> lamps;
    std::array<std::array<QRect, 3>, 2> rowLabels;
    std::array<QRect, 2> lampBands; // all of each side's lamps and letters
    QRect stateLine;                // words for the bout's state, above the clock
    QRect clockBand;                // the clock, or the ten-second count, and nothing else
    QRect clock;                    // the clock digits' box
    QRect pie;                      // ten-second count: the pie, left of the centre line...
    QRect count;                    // ...and its seconds, right of it, as high as the clock
    QRect message;                  // the message board's text area
};

// With names the caption strips grow to carry them at a size a hall reads, and the score band
// gives up what they take; without names the layout is the one it always was.
HallGeometry LayOutHall(int width, int height, bool names = false);

} // namespace pelmar
