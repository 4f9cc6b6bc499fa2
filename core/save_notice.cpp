/*
 * Turns the store's two trouble states into toasts sent through the publisher layer, each behind
 * its own flag, so both can go out in one call.
 */
#include "core/save_notice.h"

#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "bridge/language_manager.h"
#include "engine/platform/pref_store.h"

namespace {

void toast(const char* chinese, const char* english) {
    ClientIdeSystem::Control(ClientIde::Toast,
                             LanguageManager::mLanguage == Language::Chinese ? chinese : english);
}

} // namespace

void SaveNotice::check(const engine::PrefStore& prefs) {
    if (!toldKeptAside && !prefs.damagedCopy().empty()) {
        toldKeptAside = true;
        toast("旧的进度无法读取, 已另外保留一份, 游戏从头开始",
              "Your old progress could not be read. It was kept aside, and a new game has started.");
    }
    // The flag is not cleared when saving works again, so a second failure in the same run passes
    // without a toast.
    if (!toldCannotSave && !prefs.canSave()) {
        toldCannotSave = true;
        toast("暂时无法保存进度, 进度已保留, 存储空间恢复后会自动保存",
              "Your progress cannot be saved right now. It is kept and will be saved once there is room "
              "again.");
    }
}
