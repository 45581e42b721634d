/*
 * Maps button values to names, captions and journal texts, and supplies a few helpers for alerts.
 * The mask splitter and the two name lookups scan one static table from top to bottom, so row
 * order is result order. The caption lookup uses the same rows to find a Qt standard button and
 * falls back on a switch for the rest; journal names have a switch of their own. The functions
 * keep no state between calls, and the receiver's default handlers decline an alert with -1.
 */
#include "libguikit/composites/DDialogue.h"

#include <array>
#include <utility>

#include <QAbstractButton>
#include <QPushButton>
#include <QMessageBox>

#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/DAlerteNotification.h"
#include "libguikit/core/LocalisationGui.h"

namespace DDialogue {

namespace {

// One row ties a value to its name and to Qt's standard button. A new enumerator needs a row here
// and a higher array count: without a row, DonneListeBoutons skips it and DonneNomBouton has no
// name for it.
struct InfosBouton {
    eBoutons valeur;
    char const *nom;
    QMessageBox::StandardButton standard; // NoButton for the own buttons
};

// Every value but kBoutonAucun, in ascending bit order.
constexpr std::array<InfosBouton, 22> kBoutons{{
    {kBoutonOk, "kBoutonOk", QMessageBox::Ok},
    {kBoutonAnnuler, "kBoutonAnnuler", QMessageBox::Cancel},
    {kBoutonAppliquer, "kBoutonAppliquer", QMessageBox::Apply},
    {kBoutonFermer, "kBoutonFermer", QMessageBox::Close},
    {kBoutonSauvegarder, "kBoutonSauvegarder", QMessageBox::Save},
    {kBoutonSauvegarderTout, "kBoutonSauvegarderTout", QMessageBox::SaveAll},
    {kBoutonAide, "kBoutonAide", QMessageBox::Help},
    {kBoutonOui, "kBoutonOui", QMessageBox::Yes},
    {kBoutonOuiTout, "kBoutonOuiTout", QMessageBox::YesToAll},
    {kBoutonNon, "kBoutonNon", QMessageBox::No},
    {kBoutonNonTout, "kBoutonNonTout", QMessageBox::NoToAll},
    {kBoutonReessayer, "kBoutonReessayer", QMessageBox::Retry},
    {kBoutonIgnorer, "kBoutonIgnorer", QMessageBox::Ignore},
    {kBoutonContinuer, "kBoutonContinuer", QMessageBox::NoButton},
    {kBoutonEssayer, "kBoutonEssayer", QMessageBox::NoButton},
    {kBoutonMaison1, "kBoutonMaison1", QMessageBox::NoButton},
    {kBoutonMaison2, "kBoutonMaison2", QMessageBox::NoButton},
    {kBoutonMaison3, "kBoutonMaison3", QMessageBox::NoButton},
    {kBoutonMaison4, "kBoutonMaison4", QMessageBox::NoButton},
    {kBoutonMaison5, "kBoutonMaison5", QMessageBox::NoButton},
    {kBoutonLien, "kBoutonLien", QMessageBox::NoButton},
    {kBoutonMaisonElevee1, "kBoutonMaisonElevee1", QMessageBox::NoButton},
}};

QString TexteCustom(std::vector<UniChaine> const &textes, size_t indice)
{
    return indice < textes.size() ? QString(textes[indice]) : QString();
}

// The constructor of the static object below registers the type under its qualified name during
// static initialisation, so queued connections can carry eBoutons without a registration call
// elsewhere.
struct Enregistrement {
    Enregistrement() { qRegisterMetaType<DDialogue::eBoutons>("DDialogue::eBoutons"); }
};
Enregistrement const sEnregistrement;

} // namespace

std::vector<eBoutons> DonneListeBoutons(int masque)
{
    std::vector<eBoutons> liste;
    // The highest button bit makes the int negative; as uint32_t the mask keeps the same bits.
    // Example: 0x2281 gives kBoutonOk, kBoutonOui and kBoutonNon, while 0x2000 is dropped because
    // no row has it.
    uint32_t const bits = static_cast<uint32_t>(masque);
    for (InfosBouton const &b : kBoutons)
        if (bits & b.valeur)
            liste.push_back(b.valeur);
    return liste;
}

QString DonneNomBouton(eBoutons bouton)
{
    if (bouton == kBoutonAucun)
        return QStringLiteral("kBoutonAucun");
    // Compares whole values, not bits: 0x3 matches no row and ends in the empty string.
    for (InfosBouton const &b : kBoutons)
        if (b.valeur == bouton)
            return QString::fromLatin1(b.nom);
    return QString();
}

eBoutons DonneBoutonSelonNom(QString const &nom)
{
    // The match is case-sensitive. kBoutonAucun has no row, so its own name leaves by the same way
    // as an unknown text and the caller cannot tell the two apart.
    for (InfosBouton const &b : kBoutons)
        if (nom == QLatin1String(b.nom))
            return b.valeur;
    return kBoutonAucun;
}

QString DonneTexteBouton(eBoutons bouton, std::vector<UniChaine> const &textes)
{
    for (InfosBouton const &b : kBoutons) {
        if (b.valeur != bouton || b.standard == QMessageBox::NoButton)
            continue;
        // Qt's caption of the standard button, as a message box shows it.
        QMessageBox boite;
        // The box is never shown; it exists so that Qt creates the button with its caption. It
        // owns the button, so the text is copied out before both are destroyed. As a widget it
        // needs a QApplication and the GUI thread.
        QAbstractButton *const standard = boite.addButton(b.standard);
        return standard ? standard->text() : QString();
    }
    // Reached by values whose row says NoButton and by values without a row.
    switch (bouton) {
    case kBoutonContinuer:
        return LocaliserPourGui(ChaineLocalisable("Continuer", "", "GUI"));
    case kBoutonEssayer:
        return LocaliserPourGui(ChaineLocalisable("Essayer", "", "GUI"));
    // Both values share the first custom text; the other own buttons follow with indices 1 to 4.
    case kBoutonMaison1:
    case kBoutonMaisonElevee1:
        return TexteCustom(textes, 0);
    case kBoutonMaison2:
        return TexteCustom(textes, 1);
    case kBoutonMaison3:
        return TexteCustom(textes, 2);
    case kBoutonMaison4:
        return TexteCustom(textes, 3);
    case kBoutonMaison5:
        return TexteCustom(textes, 4);
    default:
        return QString();
    }
}

UniChaine DonneNomJournal(eBoutons bouton)
{
    // These names do not go through LocaliserPourGui, so they stay the same whatever the interface
    // language. Other values become numbers: kBoutonFermer gives "8", kBoutonMaisonElevee1 gives
    // "-2147483648".
    switch (bouton) {
    case kBoutonOk:
        return UniChaine(u"OK");
    case kBoutonAnnuler:
        return UniChaine(u"Annuler");
    case kBoutonOui:
        return UniChaine(u"Oui");
    case kBoutonNon:
        return UniChaine(u"Non");
    case kBoutonReessayer:
        return UniChaine(u"Réessayer");
    default:
        // The answer as the journal's readers know it: the 32-bit value, signed.
        return UniChaine(QString::number(static_cast<int32_t>(bouton)));
    }
}

UniChaine DonneTexteInformatif(DAlerteInfo const &alerte)
{
    UniChaine texte = alerte.DonneExplication();
    UniChaine const note = alerte.DonneNote();
    if (!note.EstVide()) {
        texte.AjouteFin(UniChaine(u" "));
        texte.AjouteFin(note);
    }
    return texte;
}

bool PeutAfficherNotificationPlateforme()
{
    return DDialogueNotification::PeutUtiliserAPIToastNotification();
}

bool ExecutionEstSilencieuse()
{
    ExecutionSilencieuse *const silence = ExecutionSilencieuse::Instance();
    // Without an instance the run counts as not silent.
    return silence && silence->EstSilencieux();
}

DAlerteReceveur::~DAlerteReceveur() = default;

int DAlerteReceveur::TraiteDAlerte(DAlerteInfo const &)
{
    return -1;
}

int DAlerteReceveur::TraiteDAlerteRappel(DAlerteInfo const &, UniChaine const &)
{
    return -1;
}

} // namespace DDialogue
