/*
 * Draws the console's log lines in a scrolling window on the overlay's canvas. Build sets up the
 * window once per canvas, and Update shows or hides it along with the console and refreshes the
 * lines when the console asks to scroll to the bottom.
 */
#include "ui/helpers/LogGUIView.h"

#include "engine/widgets/graphics/ClipArea.h"
#include "engine/widgets/graphics/Label.h"
#include "engine/widgets/layout/LineLayout.h"

namespace Orvane {

void LogGUIView::Build(SceneObject& canvas) {
    SceneObject& window = *canvas.CreateChild("Window");
    Engine::UiRect::Of(window).SetAnchor(Engine::Anchor::FillTop);
    Engine::UiRect::Of(window).SetSizeDelta({0, _console->logAreaHeight});
    window.AddComponent<Engine::ClipArea>();

    SceneObject& lines = *window.CreateChild("Lines");
    Engine::UiRect::Of(lines).SetAnchor(Engine::Anchor::FillTop);
    lines.AddComponent<Engine::Column>();
    _scrollView = window.AddComponent<Engine::ScrollView>([&](Engine::ScrollView& view) { view.content = &lines; });
    // Needs _scrollView and its content, so it comes last.
    ShowLines();
}

void LogGUIView::Update() {
    const bool isShown = _console && _console->IsActiveAndEnabled();
    _scrollView->Owner().SetActive(isShown);
    // Asked only while shown, so a request made in the meantime is still there when the console
    // returns.
    if (isShown && _console->TakeScrollingToBottom())
        ShowLines();
}

void LogGUIView::ShowLines() {
    SceneObject& content = *_scrollView->content;
    int index = 0;
    for (const auto& [text, color] : _console->PrintingLogs()) {
        // Line objects are reused by position: with 5 present and 7 logs, only 2 are created.
        if (index == Count(content.Children()))
            content.CreateChild("Line");
        Engine::Label& label = *content.Children()[index++]->GetOrAddComponent<Engine::Label>();
        // Log text may contain tags, which should appear as written.
        label.SetMarkup(false);
        // The lines are what the wheel and a finger find, so an empty console is in nobody's way.
        label.SetPointerTarget(true);
        label.SetText(text);
        label.SetColor(color);
    }
    _scrollView->SetVerticalPosition(0);
}

} // namespace Orvane
