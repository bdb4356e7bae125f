// The music and the completion sound, as the long jobs and the show handler
// use them.
#include "ui/main_window.h"

namespace tavi::ui {

void MainWindow::StopMusic() {}

void MainWindow::ApplyMuteRule() {}

void MainWindow::PlayCompletionSound() {}

}  // namespace tavi::ui
