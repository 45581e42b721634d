#pragma once

// The notice banner under an entry editor: an icon, what is wrong with the
// entry as rich text, and for a message that offers it the button of window
// action 16 ("Accepter la flexion"). It shows and hides at once (no
// animation). The window places it under its edit section's scroll area, so
// that it stays in view while the entry scrolls. GUI thread only.

#include <vector>

#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"
#include "Quorvel/works/BrenmarWidgetNote.h"

class FenDicoPersoAbs;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QSvgWidget;

class PanneauAlerte : public BrenmarWidgetNote, public PanneauAlerteAbs {
    Q_OBJECT

public:
    PanneauAlerte(FenDicoPersoAbs *fenetre, QWidget *parent);
    ~PanneauAlerte() override;

    void AfficheAlertes(std::vector<DAlerteInfo> messages, unsigned char etat);
    void AfficheMessages(std::vector<DAlerteInfo> const &messages, unsigned char etat) override
    {
        AfficheAlertes(messages, etat);
    }
    void Efface() override { Replie(); }

    // The messages as the banner shows them: each message in bold, a line
    // break, its explanation; two line breaks between messages. The texts are
    // escaped unless the message says it carries HTML.
    static QString ComposeTexteAlertes(std::vector<DAlerteInfo> const &messages);
    // ":/Images/DicoPerso/DicoPersoAlerte.svg" for the states 1 to 7, else empty.
    static QString DonneIconeAlerte(unsigned char etat);

    QLabel *DonneExplication() const { return explication; }
    QPushButton *DonneBouton() const { return bouton; }
    QSvgWidget *DonneIcone() const { return icone; }
    bool EspaceurEnPlace() const;

private:
    FenDicoPersoAbs *fenetre;
    QHBoxLayout *boite = nullptr;
    QSvgWidget *icone = nullptr;
    QSpacerItem *espaceur = nullptr;
    QLabel *explication = nullptr;
    QPushButton *bouton = nullptr;
};
