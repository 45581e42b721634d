/*
 * Groups detections into one row of the detections list and builds the heading nodes that gather
 * rows by word or by origin. A group draws its text, sort order and effective element from a
 * representative child, and switches between that child's own text and the title of its key. The
 * number of children a group reports is deliberately not the raw count, and text, version and
 * effective element depend on it. Ordering is layered: a subclass tests the prism's sort order for
 * its own criterion, and a tie or another order falls through to the parent class's comparison.
 * Heading nodes take their names from the controller and show their total as a separate text.
 */
#include "Quorvel/detections/DetectionsMultiples.h"

#include <cmath>
#include <limits>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using Attributs = UniChaineFormatee;

// Rank given to groups without a usable one; no real rank compares greater.
constexpr int kRangMax = std::numeric_limits<int32_t>::max();

// Falls back to 0 when the prism or the user context is missing. The comparisons below test for 3,
// 4 and 5, so 0 selects none of their special orders.
int OrdreDe(Filtre const *prisme, ContextePerso const *contexte)
{
    return prisme != nullptr && contexte != nullptr ? static_cast<int>(prisme->OrdreDeTri(*contexte)) : 0;
}

} // namespace

// ---- DetectionMultiple ----

DetectionMultiple::DetectionMultiple(int etat) : etatGroupe(etat) {}

Detection *DetectionMultiple::RepresentantDetection() const { return dynamic_cast<Detection *>(DonneRepresentant()); }

// Reads the order from the filter the representative is listed under, not from its own detection
// filter, so it follows the prism on display.
int DetectionMultiple::OrdreDuPrisme() const
{
    Detection const *representant = RepresentantDetection();
    return representant != nullptr ? OrdreDe(representant->DonneFiltre(), DonneContextePersoConst()) : 0;
}

// Outside order 3 this answers 0, which callers read as a tie and settle with another comparison.
int DetectionMultiple::CompareAlphabetiqueSiTrie(ElementLDD const &autre) const
{
    return OrdreDuPrisme() == 3 ? ComparePourTriAlphabetique(autre) : 0;
}

bool DetectionMultiple::EstAvant(ElementLDD const &autre) const
{
    if (int const c = CompareAlphabetiqueSiTrie(autre); c != 0)
        return c < 0;
    return ElementLDD::EstAvant(autre);
}

// True when the row should read like its representative: the group reports no children, or the key
// has no title to show instead. A group without a representative answers false.
bool DetectionMultiple::AfficheRepresentant() const
{
    Detection const *representant = RepresentantDetection();
    if (representant == nullptr)
        return false;
    // The cast is needed because DonneNbEnfants is not const: it can set aDejaEuPlusieursEnfants,
    // so even const queries may record that the group was plural.
    return const_cast<DetectionMultiple *>(this)->DonneNbEnfants() == 0 ||
           representant->DonneCle().PreteTitre() == nullptr;
}

void DetectionMultiple::ComposeTexte(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes, int &choix) const
{
    ComposeTexteMemorise(texte, lignes, choix);
}

bool DetectionMultiple::DonneVersionTextes(VersionTextes &version) const
{
    // A group shows its representative's texts or its key's title: it
    // follows the representative (which one, its own marks and what it
    // reads) and which of the two it shows.
    Detection const *representant = RepresentantDetection();
    // With no representative the composed text stays empty of additions, so the version is left as
    // received and still reported as valid.
    if (representant == nullptr)
        return true;
    VersionTextes lu;
    // A representative that cannot give a version makes the group's text impossible to version
    // too.
    if (!representant->DonneVersionTextes(lu))
        return false;
    version.lus[0] = representant->DonneNumeroCreation();
    version.lus[1] = representant->DonneGenerationPropre();
    // The title is tracked by its address, not by its characters.
    version.lus[2] = reinterpret_cast<uintptr_t>(representant->DonneCle().PreteTitre());
    // AfficheRepresentant, with the representative already found.
    version.lus[3] = const_cast<DetectionMultiple *>(this)->DonneNbEnfants() == 0 ||
                             representant->DonneCle().PreteTitre() == nullptr
                         ? 1
                         : 0;
    // Slots 0 to 3 hold the group's own inputs; the representative's first six values follow in
    // slots 4 to 9. Anything new that ComposeTexteFrais reads must be reflected here, or a
    // remembered text could outlive its inputs.
    for (std::size_t i = 0; i < 6; ++i)
        version.lus[4 + i] = lu.lus[i];
    return true;
}

void DetectionMultiple::ComposeTexteFrais(UniChaineFormatee &texte, std::list<UniChaineFormatee> &lignes,
                                          int &choix) const
{
    Detection const *representant = RepresentantDetection();
    if (representant == nullptr)
        return;
    if (AfficheRepresentant()) {
        representant->ComposeTexte(texte, lignes, choix);
        // The suffix comes from the detection's own filter, which may differ from the one it is
        // listed under. A bracket string "abc" appends " [abc]" in grey; an empty one appends
        // nothing.
        Filtre const *propre = representant->DonneFiltreDetection();
        ContextePerso const *contexte = DonneContextePersoConst();
        UniChaine crochets;
        if (propre != nullptr && contexte != nullptr && !propre->DonneChaineEntreCrochets().Chaine().empty())
            crochets = static_cast<UniChaine>(Localiser(*contexte, propre->DonneChaineEntreCrochets()));
        if (!crochets.EstVide()) {
            UniChaine suffixe(u" [");
            suffixe += crochets;
            suffixe += UniChaine(u"]");
            texte += UniChaineFormatee(suffixe, Attributs::kCouleurGris, Attributs::kStyleAucun,
                                       Attributs::kTailleNormale);
        }
        return;
    }
    // The title replaces the text rather than extending it, and leaves the lines and the choice
    // untouched.
    if (char const *titre = representant->DonneCle().PreteTitre())
        texte = UniChaineFormatee(titre, UniChaine::kCodageUTF8, -1, Attributs::kCouleurAucune, Attributs::kStyleItalique,
                                  Attributs::kTailleNormale);
}

int DetectionMultiple::DonneNbEnfantsPourTexte() const { return const_cast<DetectionMultiple *>(this)->DonneNbEnfants(); }

int DetectionMultiple::DonneNbTextes() const
{
    if (!AfficheRepresentant())
        return 1;
    // AfficheRepresentant answers true only after finding a representative, so the pointer is not
    // null here.
    return RepresentantDetection()->DonneNbTextes();
}

// Reports 0 for a lone untitled child, so that the group passes for that child, until the group
// has been seen with several. For an untitled group going from one child to two and back to one,
// successive calls give 0, 2, then 1: the flag is never cleared here, so the row does not collapse
// back.
int DetectionMultiple::DonneNbEnfants()
{
    int const n = ElementLDDParent::DonneNbEnfants();
    if (n > 1) {
        aDejaEuPlusieursEnfants = true;
        return n;
    }
    if (n == 1) {
        Detection const *representant = RepresentantDetection();
        if (aDejaEuPlusieursEnfants || (representant != nullptr && representant->DonneCle().PreteTitre() != nullptr))
            return 1;
    }
    return 0;
}

eLangue DetectionMultiple::DonneLangue() const
{
    return enfants.empty() ? eLangue::Invalide : (*enfants.begin())->DonneLangue();
}

// Only word detections whose own filter sits directly under FiltreCorrTypo, and whose key has a
// title, carry a rank. A rank below 1 counts as none.
int DetectionMultiple::DonneRangTri() const
{
    auto const *mot = dynamic_cast<DetectionMot const *>(DonneRepresentant());
    if (mot == nullptr || mot->DonneFiltreDetection() == nullptr ||
        mot->DonneFiltreDetection()->DonneParent() != Prisme::FiltreCorrTypo() || mot->DonneCle().PreteTitre() == nullptr)
        return kRangMax;
    int const rang = mot->DonneCle().DonneRang();
    return rang >= 1 ? rang : kRangMax;
}

Souligne *DetectionMultiple::DonneSouligne() const
{
    ElementLDD const *representant = DonneRepresentant();
    return representant != nullptr ? representant->DonneSouligne() : nullptr;
}

// A group reporting no children is stood in for by its representative. The result is never null,
// since the group itself is the last resort.
ElementLDD *DetectionMultiple::DonneElementEffectif()
{
    if (DonneNbEnfants() != 0)
        return this;
    ElementLDD *representant = DonneRepresentant();
    return representant != nullptr ? representant : this;
}

// The group counts as one item however many children qualify: three pending children still give 1.
// A document of -1 accepts any document; otherwise the child's display must belong to the one
// asked for.
int DetectionMultiple::DonneNbATraiter(int document)
{
    for (ElementLDD *enfant : enfants) {
        if (enfant->DonneNbATraiter(document) <= 0)
            continue;
        Affichage const *affichage = enfant->DonneAffichage();
        if (document == -1 || (affichage != nullptr && affichage->DonneNoDocument() == document))
            return 1;
    }
    return 0;
}

int DetectionMultiple::DonneNbActives(int document)
{
    for (ElementLDD *enfant : enfants) {
        // Children are asked about all documents with -1, and the document is then checked here
        // against their display.
        if (enfant->DonneNbActives(-1) <= 0)
            continue;
        Affichage const *affichage = enfant->DonneAffichage();
        if (document == -1 || (affichage != nullptr && affichage->DonneNoDocument() == document))
            return 1;
    }
    return 0;
}

int DetectionMultiple::CompteFeuilles() { return 1; }

void DetectionMultiple::AjouteEnfant(ElementLDD *enfant)
{
    ElementLDDParent::AjouteEnfant(enfant);
    // Signalled after the base class has added the child, so whatever reacts to the change sees
    // the group with it.
    MarqueChange();
}

bool DetectionMultiple::IgnoreIndividuellement() const { return false; }

DetectionMultipleIgnoreIndividuellement::DetectionMultipleIgnoreIndividuellement() : DetectionMultiple(0) {}

bool DetectionMultipleIgnoreIndividuellement::IgnoreIndividuellement() const { return true; }

DetectionMultipleScore::DetectionMultipleScore(int etat, float s) : DetectionMultiple(etat), score(s) {}

// Under order 5 the higher score comes first and NaN comes last: 0.9, 0.4, NaN. Equal scores, or
// two NaN, go to the ordinary group order.
bool DetectionMultipleScore::EstAvant(ElementLDD const &autre) const
{
    if (OrdreDuPrisme() == 5) {
        auto const *autreScore = dynamic_cast<DetectionMultipleScore const *>(&autre);
        if (autreScore != nullptr && !(score == autreScore->score) &&
            !(std::isnan(score) && std::isnan(autreScore->score))) {
            // NaN compares false both ways, so without these two tests it would look equivalent to
            // every score and the sort would lose a consistent order.
            if (std::isnan(score))
                return false;
            if (std::isnan(autreScore->score))
                return true;
            return score > autreScore->score;
        }
    }
    return DetectionMultiple::EstAvant(autre);
}

// ---- Word and origin nodes ----

NoeudMotOuLangueEtymo::NoeudMotOuLangueEtymo(CtrlCorrecteur *ctrl, Filtre const *p, int s)
    : ctrlCorrecteur(ctrl), prisme(p), selectionne(s)
{
}

// Between two heading nodes, both criteria are always used and the prism's order only decides
// which leads: alphabetical first under order 3, number first otherwise. A negative comparison
// places this node before the other.
bool NoeudMotOuLangueEtymo::EstAvant(ElementLDD const &autre) const
{
    if (dynamic_cast<NoeudMotOuLangueEtymo const *>(&autre) != nullptr) {
        int const alphabetique = ComparePourTriAlphabetique(autre);
        int const nombre = ComparePourTriParNombre(autre);
        bool const alphabetiqueDAbord = OrdreDe(prisme, DonneContextePersoConst()) == 3;
        int const premier = alphabetiqueDAbord ? alphabetique : nombre;
        int const second = alphabetiqueDAbord ? nombre : alphabetique;
        if (premier != 0)
            return premier < 0;
        if (second != 0)
            return second < 0;
    }
    return ElementLDD::EstAvant(autre);
}

bool NoeudMotOuLangueEtymo::EstElementStatistique() const { return true; }
bool NoeudMotOuLangueEtymo::EstNoeudDeStructure() const { return true; }
int NoeudMotOuLangueEtymo::DonneNbTextes() const { return 1; }
CtrlCorrecteur *NoeudMotOuLangueEtymo::DonneCtrlCorrecteur() const { return ctrlCorrecteur; }
// A heading node represents itself instead of borrowing a child, and the method below adds no
// detections to the caller's vector.
ElementLDD *NoeudMotOuLangueEtymo::DonneRepresentant() const { return const_cast<NoeudMotOuLangueEtymo *>(this); }
void NoeudMotOuLangueEtymo::DonneDetectionsTriees(std::vector<ElementLDD *> &) const {}
Filtre const *NoeudMotOuLangueEtymo::DonneFiltre() const { return prisme; }

// Not const because DonneNbTotal is not, hence the casts in the const callers.
UniChaineFormatee NoeudMotOuLangueEtymo::DonneTexteNombre()
{
    return UniChaineFormatee(UniChaine(QString::number(DonneNbTotal())), Attributs::kCouleurGris,
                             Attributs::kStyleAucun, Attributs::kTailleNormale);
}

int NoeudMotOuLangueEtymo::EstSelectionne() const { return selectionne; }
void NoeudMotOuLangueEtymo::MetsSelectionne(int valeur) { selectionne = valeur; }

NoeudLangueEtymo::NoeudLangueEtymo(CtrlCorrecteur *ctrl, Filtre const *p, int s, uint16_t code)
    : NoeudMotOuLangueEtymo(ctrl, p, s), codeOrigine(code)
{
}

UniChaineFormatee NoeudLangueEtymo::DonneTexteAffiche(int noTexte) const
{
    // Text 0 is the origin's name, empty without a controller; text 1 is the count; any other
    // index gives an empty text.
    if (noTexte == 0)
        return UniChaineFormatee(ctrlCorrecteur != nullptr ? ctrlCorrecteur->DonneNomLangueEtymo(codeOrigine)
                                                           : UniChaine(),
                                 Attributs::kCouleurAucune, Attributs::kStyleAucun, Attributs::kTailleNormale);
    if (noTexte == 1)
        return const_cast<NoeudLangueEtymo *>(this)->DonneTexteNombre();
    return {};
}

NoeudPrismeMots::NoeudPrismeMots(CtrlCorrecteur *ctrl, Filtre const *p, int s, sMotPourPrismeMots const &m)
    : NoeudMotOuLangueEtymo(ctrl, p, s), mot(m)
{
}

// Order 4 sorts by category under locale rules. Words of the same category, or a word without a
// result, fall to the base order, which under 4 compares the numbers first and the words next.
bool NoeudPrismeMots::EstAvant(ElementLDD const &autre) const
{
    auto const *autreMot = dynamic_cast<NoeudPrismeMots const *>(&autre);
    if (autreMot != nullptr && ctrlCorrecteur != nullptr && OrdreDe(prisme, DonneContextePersoConst()) == 4) {
        InterfaceRovavo_MotResultat const *resultat = ctrlCorrecteur->DonneMotResultat(mot);
        InterfaceRovavo_MotResultat const *autreResultat = ctrlCorrecteur->DonneMotResultat(autreMot->mot);
        if (resultat != nullptr && autreResultat != nullptr) {
            int const c = resultat->ChaineCateg().CompareLocale(autreResultat->ChaineCateg());
            if (c != 0)
                return c < 0;
        }
    }
    return NoeudMotOuLangueEtymo::EstAvant(autre);
}

UniChaineFormatee NoeudPrismeMots::DonneTexteAffiche(int noTexte) const
{
    // Answered before the controller is checked, because the count does not need it.
    if (noTexte == 1)
        return const_cast<NoeudPrismeMots *>(this)->DonneTexteNombre();
    if (noTexte != 0 || ctrlCorrecteur == nullptr)
        return {};
    InterfaceRovavo_MotResultat const *resultat = ctrlCorrecteur->DonneMotResultat(mot);
    if (resultat == nullptr)
        return {};
    UniChaineFormatee texte(resultat->ChaineMot(), Attributs::kCouleurAucune, Attributs::kStyleAucun,
                            Attributs::kTailleNormale);
    UniChaine const &categorie = resultat->ChaineCateg();
    // The category follows in grey after a plain comma, as in "porte, nom"; without a category the
    // separator is dropped too.
    if (!categorie.EstVide()) {
        texte += UniChaineFormatee(UniChaine(u", "), Attributs::kCouleurAucune, Attributs::kStyleAucun,
                                   Attributs::kTailleNormale);
        texte += UniChaineFormatee(categorie, Attributs::kCouleurGris, Attributs::kStyleAucun,
                                   Attributs::kTailleNormale);
    }
    return texte;
}
