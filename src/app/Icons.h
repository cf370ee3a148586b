#pragma once
// The console's button pictures, drawn by the program itself: the entries of its 16-pixel
// picture list in list order, and the 32-pixel disqualification badge. They are vector
// drawings, so every size comes out sharp.

#include <QIcon>
#include <QPixmap>

namespace pelmar {

enum class Glyph {
    Info,
    Clock,       // status-bar wall clock
    Buntetes,    // penalty steps 1 and 2
    Leleptetes,  // penalty step 3
    Pont,        // point buttons
    Start,       // Start, ten-second and two-minute counts
    Hosszabitas, // extension
    Vege,
    Reset,
    Pause,
    Kijelzo,     // display switch
    Fordit,      // display swap
    Shikkaku,    // disqualification, 32 pixels
};

// The list size of a picture: 32 for Shikkaku, 16 for the others.
int glyphSize(Glyph glyph);
QPixmap glyphPixmap(Glyph glyph, int size);
// At its list size, for one and two device pixels per pixel.
QIcon glyphIcon(Glyph glyph);
// The program's own icon (the same artwork as assets/pelmar.svg).
QIcon applicationIcon();

} // namespace pelmar
