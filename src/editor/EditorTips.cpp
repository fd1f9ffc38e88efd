// SPDX-License-Identifier: MIT
#include "editor/EditorTips.h"

#include "foundation/Translate.h"

// Tool_None and any value not listed give an empty string.
QString ToolTipText(TInstrument tool, bool moveSelection)
{
    switch (tool) {
    case Tool_Doodle:
        return Translate(QStringLiteral("Tip: This tool allows you to draw to the screenshot."),
            QStringLiteral("Capturo.tip-doodle"));
    case Tool_Highlight:
        return Translate(QStringLiteral("Tip: This tool allows you to highlight important parts "
                                        "from the screenshot."),
            QStringLiteral("Capturo.tip-highlight"));
    case Tool_PickColor:
        return Translate(QStringLiteral("Tip: This tool allows you to detect the color code of any "
                                        "pixel from the screenshot."),
            QStringLiteral("Capturo.tip-picker"));
    case Tool_Arrow:
        return Translate(QStringLiteral("Tip: This tool allows you to draw an arrow to the "
                                        "screenshot."),
            QStringLiteral("Capturo.tip-arrow"));
    case Tool_Rectangle:
        return Translate(QStringLiteral("Drag to draw a rectangle. Set the corner radius to 0 for "
                                        "square corners."),
            QStringLiteral("Capturo.tip-rectangle"));
    case Tool_Blur:
        return Translate(QStringLiteral("Tip: Blur can visually obscure details, but it is not "
                                        "secure redaction. Cover secrets with an opaque drawing "
                                        "before sharing."),
            QStringLiteral("Capturo.tip-blur"));
    case Tool_Text:
        return Translate(QStringLiteral("Click where the text should start. Enter adds a line; "
                                        "Font changes the whole text. Ctrl+Enter finishes, Esc "
                                        "cancels."),
            QStringLiteral("Capturo.tip-text"));
    case Tool_Caption:
        return Translate(QStringLiteral("Add centered text above or below the screenshot."),
            QStringLiteral("Capturo.tip-caption"));
    case Tool_Select:
        return Translate(QStringLiteral("Drag to select an area. Move repositions the selection. "
                                        "Ctrl+S saves it, Ctrl+C copies it, and Esc cancels it."),
            QStringLiteral("Capturo.tip-select-move"));
    case Tool_Move:
        // Move describes the selection move when one applies, and the edit move otherwise.
        if (moveSelection)
            return Translate(
                QStringLiteral("Drag inside the selection to reposition it without changing the "
                               "screenshot. Ctrl+S saves it, Ctrl+C copies it, and Esc cancels "
                               "it."),
                QStringLiteral("Capturo.tip-move-selection"));
        return Translate(QStringLiteral("Drag an edit to move it. Click its line or text to select "
                                        "it. Esc cancels the move."),
            QStringLiteral("Capturo.tip-move"));
    case Tool_TextSelect:
        return Translate(QStringLiteral("Click a copy icon beside the text, or copy all text from "
                                        "the top right corner."),
            QStringLiteral("Capturo.tip-text-select"));
    case Tool_None:
        break;
    }
    return {};
}

bool TipShownUntilUsed(TInstrument tool)
{
    // True only for the drawing tools listed; the other tools keep their tips.
    return tool == Tool_Doodle || tool == Tool_Highlight || tool == Tool_PickColor
        || tool == Tool_Arrow || tool == Tool_Rectangle || tool == Tool_Blur;
}

QString FooterTipText(const std::function<int()> &random)
{
    // Random is called once. The values 0, 1 and 2 each have their own tip, and every other value,
    // 3 and 4 included, gives the sharing tip. That is where its two in five come from.
    switch (random()) {
    case 0:
        return Translate(QStringLiteral("Tip: Double clicking the background with the right mouse "
                                        "button will save the screenshot to your computer."),
            QStringLiteral("Capturo.tip-double-click-save"));
    case 1:
        return Translate(QStringLiteral("Tip: Pressing Ctrl + C will copy the screenshot to your "
                                        "clipboard."),
            QStringLiteral("Capturo.tip-ctrl-c"));
    case 2:
        return Translate(QStringLiteral("Tip: You can Right Click the screenshot to open an "
                                        "additional menu to quickly access many options."),
            QStringLiteral("Capturo.tip-right-click"));
    default:
        return Translate(QStringLiteral("Tip: Double clicking the background will upload the "
                                        "screenshot and give you a shareable link."),
            QStringLiteral("Capturo.tip-double-click-share"));
    }
}

QString AutoRedactTipText(bool redacted)
{
    // Only the closing sentence differs between the two cases.
    if (redacted)
        return Translate(QStringLiteral("Tip: The screenshot was automatically analyzed for sensitive information. "
                                        "All the sensitive information has been redacted."),
            QStringLiteral("Capturo.tip-auto-redact-complete"));
    return Translate(QStringLiteral("Tip: The screenshot was automatically analyzed for sensitive information. "
                                    "No sensitive information found."),
        QStringLiteral("Capturo.tip-auto-redact-no-matches"));
}
