#pragma once

// An alert message box with a drop-down list of choices under its texts; the
// answer comes with the chosen value. When the value to preselect is not among
// the choices the list starts on a hidden empty entry and the default button
// stays disabled until the user picks a real choice. The box deletes itself when
// it closes: this object holds it through a guarded pointer.

#include <utility>
#include <vector>

#include <QMetaObject>
#include <QPointer>
#include <QVariant>

#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"
#include "libguikit/composites/DDialogue.h"

class DMessageBox;
class QComboBox;
class QWidget;

class LIBGUIKIT_EXPORT DDialogueAvecMenu {
public:
    using Choix = std::vector<std::pair<UniChaine, QVariant>>;

    DDialogueAvecMenu(int const &largeurMax, Choix const &choix, QVariant const &valeurAPreselectionner,
                      DAlerteInfo const &alerte, QWidget const *parent, bool synchrone, unsigned masque,
                      DDialogue::eBoutons defaut, DDialogue::eBoutons echap, UniChaine const &texte1 = UniChaine(),
                      UniChaine const &texte2 = UniChaine(), UniChaine const &texte3 = UniChaine(),
                      UniChaine const &texte4 = UniChaine(), UniChaine const &texte5 = UniChaine());
    DDialogueAvecMenu(DDialogueAvecMenu const &autre);
    DDialogueAvecMenu &operator=(DDialogueAvecMenu const &autre);
    virtual ~DDialogueAvecMenu();

    // The synchronous run (silent mode answers the default button); once only:
    // the box is gone afterwards. kBoutonAucun when the box is already gone.
    DDialogue::eBoutons ExecuteDialogue();
    QVariant DonneItemSelectionnay() const { return valeur; }
    void MetsValeurSelectionnay(QVariant const &nouvelle) { valeur = nouvelle; }

    // The box, while it exists.
    DMessageBox *PreteBoite() const;
    QComboBox *PreteListe() const;

private:
    QPointer<QComboBox> liste;
    QPointer<DMessageBox> boite;
    QVariant valeur;
    QMetaObject::Connection connexion;
};
