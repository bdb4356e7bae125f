/*
 * Creates the information labels and switches between the two NVENC lines, which both start
 * hidden. Create has to run first, since the tooltip texts are attached to the labels' windows.
 */
#include "ui/status_panel.h"

#include <shellapi.h>

namespace tavi::ui {

void StatusPanel::Create(const ControlSite& site) {
  nvencMissing_.Create(site, {.rect = {32, 224, 141, 13}, .caption = L"NVIDIA NVENC NOT detected", .visible = false, .notify = true});
  codeCredit_.Create(site, {.rect = {318, 350, 0, 0}, .caption = L"Code by Orvel"});
  webLink_.Create(site, {.rect = {321, 385, 0, 0}, .caption = kWebLink, .link = true});
  nvencFound_.Create(site, {.rect = {40, 225, 117, 13}, .caption = L"NVIDIA NVENC detected", .visible = false, .notify = true});
  artCredit_.Create(site, {.rect = {226, 369, 0, 0}, .caption = L"Lumivane by Tenq"});
  musicCredit_.Create(site, {.rect = {416, 369, 0, 0}, .caption = L"Music by Parsol"});
  webLink_.set_on_click([this] { OnLinkClicked(); });
  tooltip_.Create(site.parent);
}

void StatusPanel::HideNvencStatus() {
  nvencFound_.set_visible(false);
  nvencMissing_.set_visible(false);
}

// Both lines get the text, so it is there whichever of them is shown.
void StatusPanel::SetNvencDetails(const std::wstring& details) {
  tooltip_.SetText(nvencFound_.hwnd(), details);
  tooltip_.SetText(nvencMissing_.hwnd(), details);
}

// Shows one line without hiding the other: when the result may differ from the line on view,
// HideNvencStatus has to come first.
void StatusPanel::ShowNvencStatus(bool h264Works) { (h264Works ? nvencFound_ : nvencMissing_).set_visible(true); }

// Opens the label's own text, so the address shown is the address opened.
void StatusPanel::OnLinkClicked() {
  ShellExecuteW(nullptr, L"open", webLink_.text().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace tavi::ui
