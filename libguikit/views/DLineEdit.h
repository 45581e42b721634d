#pragma once

// The toolkit's single-line text field with an error state: while in error, its
// text is drawn in the theme's error colour ("couleurErreurLineEdit"), except
// while the pointer is over it or it has the keyboard focus, so that the user
// reads and edits in the normal colours. The state is also the dynamic property
// "erreur", for style sheets: DLineEdit[erreur="true"] { ... }.

#include <QLineEdit>
#include <QPalette>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT DLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DLineEdit(QWidget *parent = nullptr);
    ~DLineEdit() override;

    // Puts the field into or out of the error state; nothing when already so.
    void MetsErreur(bool erreur);
    bool EstEnErreur() const { return enErreur; }
    // Applies the palette that the state, the hover and the focus call for.
    void MetsAJourPalette();

    // Follows hover and focus while in error; never consumes an event.
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QPalette paletteErreur;
    QPalette paletteNormale;
    bool survole = false;
    bool enErreur = false;
};
