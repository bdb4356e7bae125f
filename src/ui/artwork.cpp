// The two pictures the window shows: a frog in Image2 and the mascot that the
// intro animates, both chosen at random from the executable's pictures.
#include "presentation/picture_bitmap.h"
#include "presentation/png_resource.h"
#include "ui/main_window.h"

namespace tavi::ui {

void MainWindow::LoadArtwork() {
  // The choice is complete before anything loads: Artwork records it even
  // when a picture then fails to load.
  Artwork = ChooseArtwork(Random);

  // The box stretches without regard to alpha, so the frog's transparent
  // surroundings are filled with the colour the window shows around it.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const Picture frog = ComposeOver(LoadPngResource(Artwork.FrogResource()),
                                   OpaquePixel(GetRValue(face), GetGValue(face), GetBValue(face)));
  Image2.set_bitmap(MakeBitmap(frog));

  // The control's real client size, not the design size: at other dpi
  // settings the intro's image grows with it and takes its part from this.
  RECT client{};
  GetClientRect(ImageDravonil.hwnd(), &client);
  MascotPicture = Stretch(LoadPngResource(Artwork.MascotResource()), client.right, client.bottom);
  ImageDravonil.set_bitmap(MakeBitmap(MascotPicture));
}

}  // namespace tavi::ui
