/*
 * Gives the window neutral answers: the accessors return null, the link handler returns false and
 * the slots drop their arguments. A work can thus be connected to a plain window, and a derived
 * window overrides what it needs.
 */
#include "Quorvel/works/FenBibliotheque.h"

FenBibliotheque::FenBibliotheque(ContextePerso *contexte) : FenModuleQt(contexte) {}

FenBibliotheque::~FenBibliotheque() = default;

// FenChampLexical passes this pointer on to its viewers, null included.
WidgetRechercheAbstrait *FenBibliotheque::DonneWidgetRecherche()
{
    return nullptr;
}

QWidget *FenBibliotheque::DonneChampVedette()
{
    return nullptr;
}

DMenuAvecOuvrages *FenBibliotheque::DonneMenuOuvrages()
{
    return nullptr;
}

// False reports the link as not handled, the same answer that FenChampLexical gives for an action
// outside its switch.
bool FenBibliotheque::TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *)
{
    return false;
}

void FenBibliotheque::ChangeVedetteEtOuvrage(QString, QorvDefs::eTypeDictionnaire) {}

void FenBibliotheque::PriseChangeVedetteAvecContexteEtLangue(QString, QString, entier, QorvDefs::eTypeDictionnaire,
                                                             QString)
{
}

void FenBibliotheque::PriseChangeVedetteAvecFragment(QString, QString, QorvDefs::eTypeDictionnaire) {}

void FenBibliotheque::ChangeTaVedetteAvecContexte(QString, QString, entier) {}

// Receives the vertical wheel delta that FenChampLexical sends for Ctrl and wheel.
void FenBibliotheque::PriseZoomParLaRoulette(int) {}

void FenBibliotheque::PriseAfficheMenuContextuelAfficheurHtml(QContextMenuEvent *) {}

void FenBibliotheque::PriseMetsAJourListeRemplacement(CtrlDictionnaires *) {}

void FenBibliotheque::PriseOuvrePopOverAvecHtml(ParametresQueryString, QString, QPoint) {}

void FenBibliotheque::PriseClavier(QKeyEvent *) {}

void FenBibliotheque::PriseChangeTaVedette(void const *, bool, bool, bool, bool) {}

void FenBibliotheque::PriseAfficheMenuContextuelListe(QContextMenuEvent *, QAbstractItemView *) {}

void FenBibliotheque::PriseNoteDoubleCliquay(QString) {}
