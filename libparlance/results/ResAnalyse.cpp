/*
 * Supplies the virtual destructors of both result classes and default bodies for the non-pure
 * queries of ResAnalyse. The bodies keep no state and nearly all ignore their arguments, so a
 * derived class overrides just the queries it can answer and falls back on these for the rest.
 * Three bodies lean on another method: the error walk and the preferences go through virtual
 * calls, and so follow a derived class's overrides, while the ambiguity change names the base body
 * explicitly. The includes matter because the header only forward-declares many types that are
 * returned by value here.
 */
#include "libparlance/results/ResAnalyse.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/PositionsPhrase.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/results/ValeursMotsSegment.h"
#include "libparlance/types/Correction.h"
#include "libparlance/types/ResultatsAnalyse.h"

// Defined out of line although defaulted: on ABIs that use a key function, this is what places the
// class's virtual table in this translation unit.
ResAnalyse::~ResAnalyse() = default;
ResAnalyseSegment::~ResAnalyseSegment() = default;

// What is known of a token that no analysed segment holds: nothing.

void ResAnalyse::AjusteAmbig() {}
void ResAnalyse::ChangeAnalyse(int, int) {}
// The qualified call bypasses virtual dispatch, so the result is the base answer 0 even when a
// derived class overrides DonneNoAnalyseCourant. For token 5 and choice 2 it changes nothing and
// returns 0.
int ResAnalyse::ChangeChoixAmbiguite(int jeton, int) { return ResAnalyse::DonneNoAnalyseCourant(jeton); }
void ResAnalyse::ChangeChoixGraphie(int, int) {}
int ResAnalyse::DonneChoixAmbiguite(int) const { return -1; }
int ResAnalyse::DonneChoixAmbiguiteInitial(int) const { return -1; }
int ResAnalyse::DonneChoixGraphie(int) const { return -1; }
int ResAnalyse::DonneNbGraphies(int) const { return 0; }
int ResAnalyse::DonneNoGraphieCorrigee(int) const { return 0; }
int ResAnalyse::DonneNoAnalyseCourant(int) const { return 0; }
// Both outputs are written. With nombre at 0, index 0 designates no analysis, so nombre has to be
// tested first.
void ResAnalyse::TrouveIndexEtNbAnalyses(int, int &index, int &nombre) const
{
    index = 0;
    nombre = 0;
}
correcteur::analyse::StatsAnalyse ResAnalyse::DonneStatsAnalyses(int) const { return {}; }
bool ResAnalyse::EstAmbigu(int, int) const { return false; }
bool ResAnalyse::EstPremierJeton(int) const { return true; }
bool ResAnalyse::EstSansAnalyse(int) const { return true; }
bool ResAnalyse::EstAnalysePartielle(int) const { return false; }
// The range includes both ends, so the token forms a unit by itself: token 7 gives debut = fin =
// 7, one token and not an empty range. This agrees with EstPremierJeton answering true.
void ResAnalyse::TrouveEtendueJetons(int jeton, int &debut, int &fin) const { debut = fin = jeton; }
void ResAnalyse::TrouveEtendueJetonMot(int jeton, int &debut, int &fin) const { debut = fin = jeton; }
// jeton keeps its value, and a walk that loops on the returned value stops before its first unit.
bool ResAnalyse::DonneAfficheSuivante(int &) const { return false; }
bool ResAnalyse::DonneAffichePrecedente(int &) const { return false; }
int ResAnalyse::DonneNbMotsArbreCourant() const { return 0; }
int ResAnalyse::DonneNbMotsPourItem(int, int) const { return 0; }
// The three output references are not written, so they mean nothing after a false return.
bool ResAnalyse::DonnePosMotInterne(int, int, int, int &, int &, int &) const { return false; }
std::vector<correcteur::incremental::ElementDeclencheurLocal> ResAnalyse::DonneDeclencheursArbreCourant() const
{
    return {};
}

InfoMot *ResAnalyse::DonneInfoMot(int, int, int *, int *) const { return nullptr; }
InfoMot *ResAnalyse::DonneInfoMotPourItem(int, int, int, int *, int *) const { return nullptr; }
// Adds nothing and does not clear the set: words already gathered from other tokens stay in it.
void ResAnalyse::DonneLesMots(int, std::set<InfoMot *> &) const {}
void ResAnalyse::DonneLesMotsTaisables(int, std::set<InfoMot *> &) const {}
void ResAnalyse::DonneLesMotsTaisablesPourItem(int, int, std::set<InfoMot *> &) const {}
std::vector<int> ResAnalyse::DonneJetonsAvecMots(std::set<InfoMot *> const &) const { return {}; }
std::vector<int> ResAnalyse::DonneJetonsAvecMotsTus(std::vector<MotIgnore const *> const &) const { return {}; }
std::vector<int>
ResAnalyse::DonneJetonsCorrespondants(std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &, bool,
                                      bool) const
{
    return {};
}

UniChaine ResAnalyse::DonneGraphieOrig(int, bool, bool) const { return UniChaine(); }
UniChaine ResAnalyse::DonneGraphieOrigDeA(int, int, bool, bool) const { return UniChaine(); }
std::vector<EmpanLangue> ResAnalyse::DonneEmpansLangue() const { return {}; }
eLangue ResAnalyse::DonneLangueJeton(int) const { return eLangue{}; }
eLangue ResAnalyse::DonneLangueSegment(int) const { return eLangue{}; }
bool ResAnalyse::EstDansDialogue(int) const { return false; }
bool ResAnalyse::ContientDialogue() const { return false; }
Phrase *ResAnalyse::DonnePhrase() const { return nullptr; }
int ResAnalyse::DonneStatsNbMots() const { return 0; }
int ResAnalyse::DonneStatsNbMotsTexteAffiche() const { return 0; }
// With null there is nothing for the caller to free, and debut and fin keep their previous values.
InterfaceRovavo_MotResultat *ResAnalyse::DonneLeMot(int, int &, int &, InterfaceRovavo *) const { return nullptr; }

unsigned ResAnalyse::DonneDetectionsVigimel() const { return 0; }
ErrInfo *ResAnalyse::DonneErreurVariantes(int) const { return nullptr; }
bool ResAnalyse::EstTaisable(int, int, std::vector<ErrInfo *> const &) const { return false; }
void ResAnalyse::ExtraisLesErreursLing(int, int, nbk::ListeC<ErrInfo *> &) const {}
// The range is half-open: premier 3 and fin 6 visit tokens 3, 4 and 5, and fin <= premier visits
// none. The extraction is a virtual call, so overriding ExtraisLesErreursLing is enough to make
// this walk work. f is called even for a token without errors, with an empty list, and must hold a
// target, or std::function throws at the first token.
void ResAnalyse::PourChaqueJetonErreursLing(int premier, int fin, int noGraphie,
                                            FonctionErreursJeton const &f) const
{
    nbk::ListeC<ErrInfo *> liste;
    for (int jeton = premier; jeton < fin; ++jeton) {
        // One list serves the whole walk. Without this, errors of earlier tokens, and whatever f
        // added, would be handed on with the next token. For the same reason f must not keep a
        // reference to the list after it returns.
        liste.Vide();
        ExtraisLesErreursLing(jeton, noGraphie, liste);
        f(jeton, liste);
    }
}
void ResAnalyse::ExtraisLesErreursStyle(int, int, nbk::ListeC<ErrInfo *> &) const {}
void ResAnalyse::ExtraisLesErreursTypo(int, int, bool, nbk::ListeC<ErrInfo *> &) const {}
bool ResAnalyse::GraphieTresDifferenteListeDetec(int, int, int) const { return false; }
bool ResAnalyse::OnCreeUnSouligne(int, int &, int) const { return false; }
bool ResAnalyse::ReglRapideRuptures(int) const { return false; }
void ResAnalyse::TrouveReglesActives(int, std::vector<ErrInfo *> const &, bool, std::vector<IdArticle> &) const {}
void ResAnalyse::DonneRuptures(std::vector<DetectPrisme *> &) const {}
bool ResAnalyse::MentionnePieceJointe(UniChaine &) const { return false; }

Correction *ResAnalyse::DonneCorrection(int) const { return nullptr; }
Correction *ResAnalyse::DonneCorrectionPourItem(int, int) const { return nullptr; }
// The two output flags are left untouched, so a caller that reads them afterwards must set them
// beforehand.
UniChaine ResAnalyse::DonneGraphieProposee(int, int, std::vector<ErrInfo *> const &, bool, bool, bool, bool, bool &,
                                           bool &) const
{
    return UniChaine();
}
UniChaine ResAnalyse::DonneGraphieProposeePourItem(int, int, int, std::vector<ErrInfo *> const &, bool, bool, bool,
                                                   bool, bool &, bool &) const
{
    return UniChaine();
}
ModifCorr ResAnalyse::DonneModifCorr(int, int, std::vector<ErrInfo *> const &, bool) const { return ModifCorr(); }
ModifCorr ResAnalyse::DonneModifCorrPourItem(int, int, int, std::vector<ErrInfo *> const &, bool) const
{
    return ModifCorr();
}
// An empty optional tells "no proposal" apart from a default ModifCorr, which the two methods
// above return.
std::optional<ModifCorr> ResAnalyse::DonnePropositionRemplacement(int, std::vector<ErrInfo *> const &,
                                                                  DetectPrisme const *) const
{
    return std::nullopt;
}
void ResAnalyse::MarqueCorrection(int, int, std::vector<ErrInfo *> const &, bool) {}
bool ResAnalyse::PhraseDoitEtreRafraichie(std::set<InfoMot *> const &) { return false; }
UniChaine ResAnalyse::DonneTexteCorrige(int) const { return UniChaine(); }
void ResAnalyse::AppliqueCorrections() {}
// choisie is not assigned here; the caller's pointer keeps the value it had.
nbk::ChaineN ResAnalyse::DonneExplicationBreve(int, std::vector<ErrInfo *> const &, IdPrisme, ErrInfo *&,
                                               DetectPrisme *) const
{
    return nbk::ChaineN();
}
nbk::ChaineN ResAnalyse::DonneExplicationPourListe(int, std::vector<ErrInfo *> const &, IdPrisme) const
{
    return nbk::ChaineN();
}
nbk::ChaineN ResAnalyse::DonneExplicationBreveRupture(int) const { return nbk::ChaineN(); }
UniChaine ResAnalyse::DonneExplications(int, std::vector<ErrInfo *> const &, bool, bool, bool,
                                        std::vector<IdArticle> &) const
{
    return UniChaine();
}
nbk::ChaineN ResAnalyse::DonneTexteNatureEtFonction(int, int) const { return nbk::ChaineN(); }
bool ResAnalyse::DonneTexteAnalyse(std::vector<UniChaine> &, bool) const { return false; }

// A reference has no neutral value to return, so this body throws instead. No return statement
// follows, hence the call must never come back.
ContextePerso const &ResAnalyse::DonneContextePerso() const { nbk::exceptions::LanceIndexHorsBorne(0, 0, 0); }
// Goes through the virtual DonneContextePerso: a derived class that overrides it gets its own
// preferences here, otherwise the exception passes through.
PrefsLingPub const &ResAnalyse::DonnePrefs() const { return DonneContextePerso().DonnePrefs(); }
correcteur::analyse::ResultatsAnalyseComplets ResAnalyse::DonneAnalysePhrase() const { return {}; }
// Empty instead of 0, because 0 could be taken for the index of a first tree.
std::optional<int> ResAnalyse::DonneIndexGlobal(int, int, correcteur::analyse::ResultatsAnalyseLibparlance const &) const
{
    return std::nullopt;
}
