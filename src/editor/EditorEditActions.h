// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class TEditorCaptions;
class TEditorDocument;
class TEditorHistory;

// Undo, Redo and Reset of the editor and when each is offered. The history keeps whole states
// (drawing layer, edits, captions); these put a state back into the document and the captions.
class TEditorEditActions
{
public:
    TEditorEditActions(TEditorDocument &document, TEditorHistory &history, TEditorCaptions &captions)
        : FDocument(document)
        , FHistory(history)
        , FCaptions(captions)
    {
    }

    // A pointer button is held for a gesture.
    std::function<bool()> ButtonDown;
    // The gesture under way must stop (its document edit is cancelled here).
    std::function<void()> CancelGesture;
    // The captions were put back: their controls must show them.
    std::function<void()> CaptionsRestored;
    // The picture changed and must be rebuilt.
    std::function<void()> PictureChanged;

    // Takes back the last edit; during a gesture only that gesture.
    void Undo();
    // Does again what Undo took back; nothing during a gesture.
    void Redo();
    // Clears every edit and both captions; Redo brings them back.
    void Reset();

    bool CanUndo() const;
    bool CanRedo() const;
    bool CanReset() const;

private:
    bool IsButtonDown() const { return ButtonDown && ButtonDown(); }
    void Restored();

    TEditorDocument &FDocument;
    TEditorHistory &FHistory;
    TEditorCaptions &FCaptions;
};
