/*
 * Counts the frames in which a runtime exists and is not quitting.
 */
#include "presentation/settings/quest_popup_ui_tester.h"

#include "engine/core/runtime.h"

void QuestPopupUITester::Update() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (runtime && !runtime->isQuitting()) ++framesSeen_;
}
