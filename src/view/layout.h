// Where everything stands in the main window: the column of six buttons at
// the right, the frame around the schematic, the band in which the layers
// are drawn and picked, the sun, and each layer's left and right edge at a
// fixed scale of 3000 pixels per metre. All of it follows from the client
// area's size and the model; nothing here draws.
#pragma once

#include "model/model.h"

#include <array>

namespace zid {

inline constexpr double PixelsPerMetre = 3000.0;

// The buttons of the main window, from the top of the column down.
enum class MainButton { About, Setup, LoadSystemFile, Save, New, Exit };
inline constexpr int MainButtonCount = 6;

struct ButtonPlace {
    int Left = 0;
    double Top = 0; // pixels, not rounded
    int Width = 0;
    double Height = 0; // pixels, not rounded
};

struct MainGeometry {
    int ClientWidth = 0, ClientHeight = 0;
    int TopMargin = 8;
    int BottomMargin = 12;
    int SideMargin = 8;
    int ButtonWidth = 0;
    int ButtonColumnWidth = 8;
    double ButtonHeight = 0;
    std::array<ButtonPlace, MainButtonCount> Buttons{};
    int FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0;
    int BandTop = 0, BandBottom = 0;
    int CentreX = 0;
    int SunCentre = 0; // both x and y of the sun's centre
    int SunRadius = 0;

    const ButtonPlace& button(MainButton b) const { return Buttons[static_cast<int>(b)]; }
};

// The whole geometry of the main window for a client area of the given size.
MainGeometry LayoutMainWindow(int clientWidth, int clientHeight);

// The smallest client area at which every button is wide and high enough for
// a caption of the given size in pixels with ButtonPadding pixels on each
// side, the five buttons of the column stand clear of About with a button's
// height between, and the sun stays clear of a new two-layer system in the
// frame's centre.
inline constexpr int ButtonPadding = 8;
struct ClientSize {
    int Width = 0, Height = 0;
};
ClientSize MinimumClientSize(int captionWidth, int captionHeight);

// LayerLeftX and LayerRightX of layers 1 to LayerCount: the system centred
// on CentreX, each edge rounded from the previous rounded edge.
void ComputeLayerPositions(const LayerSystem& sys, const MainGeometry& geo, MainWindowMarks& marks);

} // namespace zid
