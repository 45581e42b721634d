#pragma once

// A DComboBox whose item texts may mark secondary syllables: the part of a text
// between "<syllabe_sec>" and "</syllabe_sec>" is drawn smaller. The current text
// and the list's items are drawn as rich text through DLabelElision, elided at
// their end when they do not fit; the style leaves the raw item text out (the
// combo carries "DStyleProxyTexteRiche").
//
// Item texts come from dictionaries or the user: everything but those two tags is
// shown as written (escaped before it becomes rich text), so that "<i>" in a word
// shows as those three characters.
//
// GUI thread only.

#include <memory>

#include <QString>

#include "libguikit/ExportGuikit.h"
#include "libguikit/core/DComboBox.h"

class DLabelElision;
class QFont;

class LIBGUIKIT_EXPORT DComboBoxAvecDLabelElision : public DComboBox {
    Q_OBJECT

public:
    explicit DComboBoxAvecDLabelElision(QWidget *parent = nullptr);
    ~DComboBoxAvecDLabelElision() override;

    // The size of QComboBox less the room that the tags take in its measure of
    // the raw texts; the minimum size hint is the same.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The rich text shown for an item text in that font: the text escaped, then
    // the secondary-syllable tags (case-sensitive) turned into spans of
    // lround(line height / 1.7) pixels.
    static QString ConvertisTexte(QString const &texte, QFont const &police);

protected:
    void paintEvent(QPaintEvent *evenement) override;
    DComboBoxDeleguay *CreeDeleguay() override;

private:
    // The label that draws the current text, made at the first painting.
    std::unique_ptr<DLabelElision> label;
};
