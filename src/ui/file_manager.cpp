#include "ui/file_manager.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <memory>

#include "base/com_scope.h"

namespace tavi::ui {

namespace {

struct ItemListFreer {
  void operator()(ITEMIDLIST* list) const noexcept { CoTaskMemFree(list); }
};
using ItemList = std::unique_ptr<ITEMIDLIST, ItemListFreer>;

// Nothing when the path names no item (any more).
ItemList ItemListOf(const std::wstring& path) {
  PIDLIST_ABSOLUTE list = nullptr;
  if (path.empty() || FAILED(SHParseDisplayName(path.c_str(), nullptr, &list, 0, nullptr))) return nullptr;
  return ItemList(list);
}

}  // namespace

void ShellFileManager::ShowFolder(const std::wstring& folder, const std::wstring& selected) {
  const ComScope com;
  // Given no children, the shell opens the item's own folder with the item selected.
  const ItemList file = ItemListOf(selected);
  if (file && SUCCEEDED(SHOpenFolderAndSelectItems(file.get(), 0, nullptr, 0))) return;
  const ItemList shown = ItemListOf(folder);
  if (!shown) return;
  SHELLEXECUTEINFOW open{};
  open.cbSize = sizeof open;
  open.fMask = SEE_MASK_IDLIST | SEE_MASK_FLAG_NO_UI;
  open.lpVerb = L"open";
  open.lpIDList = shown.get();
  open.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&open);
}

}  // namespace tavi::ui
