#pragma once

// The values every alert of the programs speaks in: the buttons and answers, the
// kinds of answer store, the receiver through which an application object gets
// the answers of the dialogs shown for it (and through which code without a
// window raises alerts: the receiver is libcorekit's alert delegate), and the
// small tables shared by message boxes and notifications (button names, texts,
// journal names, the order of the buttons of a mask).

#include <cstdint>
#include <functional>
#include <vector>

#include <QMetaType>
#include <QString>

#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

namespace DDialogue {

// A button set is a mask of these bits; an answer is one value.
enum eBoutons : uint32_t {
    kBoutonAucun = 0x0,
    kBoutonOk = 0x1,
    kBoutonAnnuler = 0x2,
    kBoutonAppliquer = 0x4,
    kBoutonFermer = 0x8,
    kBoutonSauvegarder = 0x10,
    kBoutonSauvegarderTout = 0x20,
    kBoutonAide = 0x40,
    kBoutonOui = 0x80,
    kBoutonOuiTout = 0x100,
    kBoutonNon = 0x200,
    kBoutonNonTout = 0x400,
    kBoutonReessayer = 0x800,
    kBoutonIgnorer = 0x1000,
    kBoutonContinuer = 0x4000,
    kBoutonEssayer = 0x8000,
    kBoutonMaison1 = 0x10000,
    kBoutonMaison2 = 0x40000,
    kBoutonMaison3 = 0x80000,
    kBoutonMaison4 = 0x100000,
    kBoutonMaison5 = 0x200000,
    kBoutonLien = 0x400000, // marks the answer of a numeric link of a message box
    kBoutonMaisonElevee1 = 0x80000000,
};

// Where a remembered answer lives.
enum eTypStockeur : int {
    StockeurParDefaut = 0,     // no don't-ask-again check box
    StockeurNePlusMAviser = 1, // boxes show the don't-ask-again check box
};

// The kinds of alerts that are not message boxes, beside DAlerteInfo's own.
inline constexpr int kTypeEphemere = 5;
inline constexpr int kTypeNotification = 6;
inline constexpr int kTypeAttente = 7;
inline constexpr int kTypeIconeMaison = 8;

// The answer of a dialog shown without waiting.
using FonctionReponse = std::function<void(eBoutons const &)>;

// The buttons of the mask, in ascending bit order (values outside the table are
// ignored).
LIBGUIKIT_EXPORT std::vector<eBoutons> DonneListeBoutons(int masque);
// The enumerator's name ("kBoutonOui"); empty for a value outside the table.
LIBGUIKIT_EXPORT QString DonneNomBouton(eBoutons bouton);
// The value whose name is exactly the text; kBoutonAucun for any other text.
LIBGUIKIT_EXPORT eBoutons DonneBoutonSelonNom(QString const &nom);
// The caption of the button: Qt's text of the standard button, "Continuer" and
// "Essayer" translated, the custom texts for the own buttons (empty when the
// list is shorter), empty for kBoutonLien and unknown values.
LIBGUIKIT_EXPORT QString DonneTexteBouton(eBoutons bouton, std::vector<UniChaine> const &textes);
// The answer's name in journal lines: "OK", "Annuler", "Oui", "Non",
// "Réessayer", else the decimal value.
LIBGUIKIT_EXPORT UniChaine DonneNomJournal(eBoutons bouton);
// The explanation, then one blank and the note when there is one.
LIBGUIKIT_EXPORT UniChaine DonneTexteInformatif(DAlerteInfo const &alerte);
// Whether alerts of kind 6 can go to the desktop's notification centre.
LIBGUIKIT_EXPORT bool PeutAfficherNotificationPlateforme();
// Whether the process runs silently: no box is shown, the default answers.
LIBGUIKIT_EXPORT bool ExecutionEstSilencieuse();

// The application objects derive from it: the answers of the dialogs shown for
// the receiver come back through TraiteReponseDAlerte, once per dialog, on the
// GUI thread. A receiver must outlive the boxes shown for it.
class LIBGUIKIT_EXPORT DAlerteReceveur : public DAlerteDeleguay {
public:
    DAlerteReceveur() = default;
    DAlerteReceveur(DAlerteReceveur const &) = default;
    DAlerteReceveur &operator=(DAlerteReceveur const &) = default;
    ~DAlerteReceveur() override;

    // -1 here; subclasses show the alert with themselves as receiver.
    int TraiteDAlerte(DAlerteInfo const &alerte) override;
    int TraiteDAlerteRappel(DAlerteInfo const &alerte, UniChaine const &cle) override;
    virtual void TraiteReponseDAlerte(int const &idMessage, eBoutons reponse) = 0;

    int DonneIdMessage() const { return idMessage; }
    void MetsIdMessage(int id) { idMessage = id; }
    bool DonneModalAFenetre() const { return modalAFenetre; }
    void MetsModalAFenetre(bool oui) { modalAFenetre = oui; }
    bool DonneModalAApplication() const { return modalAApplication; }
    void MetsModalAApplication(bool oui) { modalAApplication = oui; }

private:
    int idMessage = -1;
    bool modalAFenetre = false;
    bool modalAApplication = false;
};

} // namespace DDialogue

Q_DECLARE_METATYPE(DDialogue::eBoutons)
