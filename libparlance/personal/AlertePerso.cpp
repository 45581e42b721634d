/*
 * Holds one personal alert rule: what triggers it, what it corrects to, its texts, and which
 * variants and inflections it accepts. A trigger or correction is either plain text or a lexicon
 * word, and a non-empty code marks the word case throughout. Setters replace these parts and keep
 * what must be analysed again; InitialiseMots looks the words up again from their codes and
 * records failures in etats. The lexicon is reached through dicoParent, so a rule without a parent
 * list works without one. Serialise and Deserialise convert the rule to and from JSON, carrying
 * along members they do not know.
 */
#include "libparlance/personal/AlertePerso.h"

#include <string>
#include <string_view>

#include "libcorekit/foundation/SommeControle.h"
#include "libcorekit/foundation/UUID.h"
#include "libcorekit/markup/DocumentJSON.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"

namespace {

// Members of the rule object.
constexpr char kCleIdUnique[] = "IdUnique";
// This key and CorrectionTexte are also used inside each element of DeclencheursSupplementaires.
constexpr char kCleDeclencheurTexte[] = "DeclencheurTexte";
constexpr char kCleDeclencheurMot[] = "DeclencheurMot";
constexpr char kCleDeclencheurCode[] = "DeclencheurCode";
constexpr char kCleMessage[] = "Message";
constexpr char kCleType[] = "Type";
constexpr char kCleTitre[] = "Titre";
constexpr char kCleCasse[] = "Casse";
constexpr char kCleLangue[] = "Langue";
constexpr char kCleVariantes[] = "Variantes";
constexpr char kCleFlexions[] = "Flexions";
constexpr char kCleCorrectionTexte[] = "CorrectionTexte";
constexpr char kCleCorrectionMot[] = "CorrectionMot";
constexpr char kCleCorrectionCode[] = "CorrectionCode";
constexpr char kCleExemples[] = "Exemples";
constexpr char kCleDeclencheursSupp[] = "DeclencheursSupplementaires";
constexpr char kCleMessageExemple[] = "MessageExemple";
constexpr char kCleTypeExemple[] = "TypeExemple";
// Used by both the variants and the inflections objects; when it is true, the list of single
// choices is not written.
constexpr char kCleTout[] = "Tout";
constexpr char kCleFormes[] = "Formes";
constexpr char kCleTypesFlexion[] = "TypesFlexion";
constexpr char kCleTypeFlexion[] = "TypeFlexion";
constexpr char kCleFlexionChoisie[] = "FlexionChoisie";

// What the editor asks the user to complete.
constexpr ChaineLocalisable kMsgMotDeclencheurIndisponible(
    "Le mot référencé par la règle n’est plus disponible.\n", "", "Ling");
constexpr ChaineLocalisable kMsgEntrerDeclencheur("Veuillez entrer le mot ou le texte qui doit déclencher la règle.\n",
                                                  "", "Ling");
constexpr ChaineLocalisable kMsgChoisirVariante("Veuillez sélectionner au moins une variante.\n", "", "Ling");
constexpr ChaineLocalisable kMsgChoisirFlexion("Veuillez sélectionner au moins une flexion.\n", "", "Ling");
constexpr ChaineLocalisable kMsgMotCorrectionIndisponible(
    "Le mot utilisé pour la correction n’est plus disponible.\n", "", "Ling");
constexpr ChaineLocalisable kMsgChoisirMotCorrection("Veuillez choisir un mot pour la correction.\n", "", "Ling");
constexpr ChaineLocalisable kMsgEntrerTitre("Veuillez entrer un titre.\n", "", "Ling");
constexpr ChaineLocalisable kMsgEntrerExplication("Veuillez entrer une explication.\n", "", "Ling");

nbk::ChaineN NouvelIdentifiant()
{
    return nbk::UUID::UUID1().Chaine();
}

// A string member that is there and not empty: a code of another type, or an
// empty one, names no word.
bool ACodeNonVide(ObjetJSON &objet, char const *nom)
{
    return objet.ACle(nom) && !objet.DonneChaineN(nom).EstVide();
}

} // namespace

// ---- Variants -----------------------------------------------------------------------

void AlertePerso::Variantes::CocheVariante(nbk::ChaineN const &forme, std::vector<nbk::ChaineN> const &toutesLesFormes)
{
    // With everything accepted, formes is kept empty and the tick changes nothing.
    if (tout)
        return;
    formes.insert(forme);
    // Once each known form is ticked, the list collapses to "all". With forms a and b and formes
    // holding a, ticking b ends with tout true and formes empty. An empty toutesLesFormes
    // collapses at once.
    for (auto const &f : toutesLesFormes)
        if (formes.find(f) == formes.end())
            return;
    Init();
}

void AlertePerso::Variantes::DecocheVariante(nbk::ChaineN const &forme,
                                             std::vector<nbk::ChaineN> const &toutesLesFormes)
{
    // "All" has no list to remove from, so it is first written out in full. With forms a and b,
    // unticking a leaves formes holding b and tout false.
    if (tout) {
        formes.clear();
        formes.insert(toutesLesFormes.begin(), toutesLesFormes.end());
    }
    formes.erase(forme);
    tout = false;
}

bool AlertePerso::Variantes::VarianteEstCochee(nbk::ChaineN const &forme) const
{
    return tout || formes.find(forme) != formes.end();
}

void AlertePerso::Variantes::Init()
{
    tout = true;
    formes.clear();
}

void AlertePerso::Variantes::Serialise(ObjetJSON objet) const
{
    objet.MetsBooleen(kCleTout, tout);
    if (tout)
        return;
    TableauJSON tableau = objet.AjouteTableau(kCleFormes);
    for (auto const &f : formes)
        tableau.AjouteChaine(f);
}

void AlertePerso::Variantes::Deserialise(ObjetJSON objet)
{
    tout = objet.DonneBooleen(kCleTout);
    // When all is accepted, a list of forms in the object is ignored.
    if (tout || !objet.ACle(kCleFormes))
        return;
    TableauJSON tableau = objet.DonneTableau(kCleFormes);
    int const n = tableau.Taille();
    for (int i = 0; i < n; ++i)
        formes.insert(tableau.DonneChaineN(i));
}

// ---- Inflections --------------------------------------------------------------------

void AlertePerso::Flexions::CocheFlexion(uint16_t n, FlexionsPossibles const &flexionsPossibles)
{
    if (tout)
        return;
    // The index operator creates the entry when the inflection has none yet.
    typesFlexion[n].flexionChoisie = true;
    RecalculeAccepterTout(flexionsPossibles);
}

void AlertePerso::Flexions::DecocheFlexion(uint16_t n, FlexionsPossibles const &flexionsPossibles)
{
    // The entries must be written out before one is changed: while tout is true typesFlexion is
    // empty, and the other inflections would be lost once tout goes false.
    if (tout)
        RecalculeFlexions(flexionsPossibles);
    typesFlexion[n].flexionChoisie = false;
    tout = false;
}

void AlertePerso::Flexions::CocheVariantePourFlexion(nbk::ChaineN const &forme, uint16_t n,
                                                     FlexionsPossibles const &flexionsPossibles)
{
    if (tout)
        return;
    InfoFlexion &entree = typesFlexion[n];
    auto const possible = flexionsPossibles.find(n);
    // An inflection missing from flexionsPossibles has no known forms to compare with, so its
    // variants stay untouched, though its entry now exists.
    if (possible != flexionsPossibles.end())
        entree.variantes.CocheVariante(forme, possible->second);
    RecalculeAccepterTout(flexionsPossibles);
}

void AlertePerso::Flexions::DecocheVariantePourFlexion(nbk::ChaineN const &forme, uint16_t n,
                                                       FlexionsPossibles const &flexionsPossibles)
{
    if (tout)
        RecalculeFlexions(flexionsPossibles);
    InfoFlexion &entree = typesFlexion[n];
    auto const possible = flexionsPossibles.find(n);
    if (possible != flexionsPossibles.end()) {
        entree.variantes.DecocheVariante(forme, possible->second);
        // Removing the last form unticks the inflection itself. With the single form a, unticking
        // a empties formes and sets flexionChoisie to false, so AucuneSelection no longer counts
        // this inflection.
        if (entree.variantes.formes.empty())
            entree.flexionChoisie = false;
    }
    tout = false;
}

// Returns to the short "all" state when each possible inflection has an entry, is ticked and
// accepts all its variants. One failing entry is enough to keep the detailed list. An empty
// flexionsPossibles gives tout true.
void AlertePerso::Flexions::RecalculeAccepterTout(FlexionsPossibles const &flexionsPossibles)
{
    tout = true;
    for (auto const &[n, formesFlexion] : flexionsPossibles) {
        auto const entree = typesFlexion.find(n);
        if (entree == typesFlexion.end() || !entree->second.flexionChoisie || !entree->second.variantes.tout) {
            tout = false;
            return;
        }
    }
    typesFlexion.clear();
}

// Rebuilds one default entry for each possible inflection, discarding earlier choices. It leaves
// tout alone; the callers set it to false after their own change.
void AlertePerso::Flexions::RecalculeFlexions(FlexionsPossibles const &flexionsPossibles)
{
    typesFlexion.clear();
    for (auto const &[n, formesFlexion] : flexionsPossibles)
        typesFlexion.emplace(n, InfoFlexion());
}

bool AlertePerso::Flexions::FlexionEstCochee(uint16_t n) const
{
    if (tout)
        return true;
    auto const entree = typesFlexion.find(n);
    return entree != typesFlexion.end() && entree->second.flexionChoisie;
}

// Looks at the forms without testing flexionChoisie, so a form can show as ticked under an
// unticked inflection. CorrespondAFlexions requires both.
bool AlertePerso::Flexions::VarianteEstCocheePourFlexion(nbk::ChaineN const &forme, uint16_t n) const
{
    if (tout)
        return true;
    auto const entree = typesFlexion.find(n);
    return entree != typesFlexion.end() && entree->second.variantes.VarianteEstCochee(forme);
}

// Entries can exist with all their inflections unticked, so the size of typesFlexion is not
// enough. An empty list with tout false also counts as no selection.
bool AlertePerso::Flexions::AucuneSelection() const
{
    if (tout)
        return false;
    for (auto const &[n, info] : typesFlexion)
        if (info.flexionChoisie)
            return false;
    return true;
}

void AlertePerso::Flexions::Init()
{
    tout = true;
    typesFlexion.clear();
}

void AlertePerso::Flexions::Serialise(ObjetJSON objet) const
{
    objet.MetsBooleen(kCleTout, tout);
    if (tout)
        return;
    TableauJSON tableau = objet.AjouteTableau(kCleTypesFlexion);
    for (auto const &[n, info] : typesFlexion) {
        ObjetJSON element = tableau.AjouteObjet();
        element.MetsEntier(kCleTypeFlexion, n);
        element.MetsBooleen(kCleFlexionChoisie, info.flexionChoisie);
        info.variantes.Serialise(element.AjouteObjet(kCleVariantes));
    }
}

void AlertePerso::Flexions::Deserialise(ObjetJSON objet)
{
    tout = objet.DonneBooleen(kCleTout);
    if (tout || !objet.ACle(kCleTypesFlexion))
        return;
    TableauJSON tableau = objet.DonneTableau(kCleTypesFlexion);
    int const nb = tableau.Taille();
    for (int i = 0; i < nb; ++i) {
        ObjetJSON element = tableau.DonneObjet(i);
        if (!element.EstObjet())
            continue;
        // Keeps the low 16 bits, the width of the map's key: 65537 is read as 1.
        auto const n = static_cast<uint16_t>(static_cast<uint32_t>(element.DonneEntier(kCleTypeFlexion)) & 0xFFFFu);
        // The first entry for an inflection wins; later duplicates are skipped.
        if (typesFlexion.find(n) != typesFlexion.end())
            continue;
        InfoFlexion info;
        info.flexionChoisie = element.DonneBooleen(kCleFlexionChoisie);
        info.variantes.Deserialise(element.DonneObjet(kCleVariantes));
        typesFlexion.emplace(n, std::move(info));
    }
}

// ---- Creation and identity ----------------------------------------------------------

AlertePerso::AlertePerso()
{
    AssigneIdUnique();
}

AlertePerso::~AlertePerso() = default;

std::shared_ptr<AlertePerso> AlertePerso::CreeAlertePerso()
{
    return std::make_shared<AlertePerso>();
}

std::shared_ptr<AlertePerso> AlertePerso::Clone() const
{
    auto copie = std::make_shared<AlertePerso>(*this);
    // The copy constructor takes over the identifier too, so the copy needs a new one to be told
    // apart from its source.
    copie->AssigneIdUnique();
    return copie;
}

void AlertePerso::AssigneIdUnique()
{
    MetsIdUnique(NouvelIdentifiant());
}

void AlertePerso::MetsIdUnique(nbk::ChaineN id)
{
    // idEntier always belongs to idUnique (the empty identifier's checksum is 0).
    if (id == idUnique)
        return;
    // The checksum is taken before the move, which may leave id without its text.
    idEntier = DonneIdEntier(id);
    idUnique = std::move(id);
}

// Computes the CRC-32 of the UTF-16 units, each written low byte first, so the result does not
// depend on the machine's byte order. The letter A, 0x0041, gives the bytes 0x41 then 0x00.
uint32_t AlertePerso::DonneIdEntier(nbk::ChaineN const &id)
{
    std::vector<unsigned char> octets;
    octets.reserve(id.Longueur() * 2);
    for (char16_t const c : id.Prete()) {
        octets.push_back(static_cast<unsigned char>(c & 0xFF));
        octets.push_back(static_cast<unsigned char>(c >> 8));
    }
    return nbk::crc32(0, octets.data(), static_cast<uint32_t>(octets.size()));
}

// Compares the content of two rules. The identifier, the states, the resolved word identifiers and
// the words kept beside their codes do not take part, so two rules with different identifiers can
// be equal.
bool AlertePerso::operator==(AlertePerso const &autre) const
{
    return type == autre.type && titre == autre.titre && casse == autre.casse && langue == autre.langue &&
           declencheurCode == autre.declencheurCode && declencheurTexte == autre.declencheurTexte &&
           declencheursSupp == autre.declencheursSupp && explication == autre.explication &&
           correctionCode == autre.correctionCode && correctionTexte == autre.correctionTexte &&
           variantesChoisies == autre.variantesChoisies && flexionsChoisies == autre.flexionsChoisies &&
           exemples == autre.exemples;
}

// ---- Trigger ------------------------------------------------------------------------

void AlertePerso::MetsDeclencheur(InterfaceRovavo_MotResultat const *mot, nbk::ChaineN texte, uint32_t langue)
{
    etats &= ~rdico::kEtatDeclencheurIntrouvable;
    this->langue = langue;
    // The old word and the old text are set aside before being cleared, so that what they matched
    // can be analysed again. OublieDeclencheursAReanalyser drops both.
    idMotPrecedent = idMot;
    idMot = IdMot();
    declencheurCode = UniChaine();
    declencheurMot = nbk::ChaineN();
    declencheursAReanalyser.insert(declencheurTexte);
    declencheurTexte = nbk::ChaineN();
    // A null word means a plain text trigger. An empty word object means a word was wanted but not
    // found: its text is kept, and the flag makes DonneMessageEstOK report it.
    if (mot == nullptr || mot->EstVide()) {
        declencheurTexte = std::move(texte);
        motDeclencheurIndisponible = mot != nullptr;
        return;
    }
    // The word's own language replaces the parameter, as a single bit: language 1 gives 2,
    // language 2 gives 4. The remainder keeps the shift below 32, as a 32-bit shift requires.
    this->langue = uint32_t(1) << (static_cast<uint32_t>(mot->DonneLangue()) % 32);
    idMot = mot->DonneIdMotRepresentant();
    declencheurCode = mot->DonneFragmentEncoday(false);
    declencheurMot = T(mot->ChaineMot());
    motDeclencheurIndisponible = false;
}

// Rebuilds the word from its stored code at each call, and the caller owns the result. A text
// trigger or a missing lexicon gives null.
std::unique_ptr<InterfaceRovavo_MotResultat> AlertePerso::DonneMotDeclencheur(InterfaceRovavo *rovavo) const
{
    if (rovavo == nullptr || declencheurCode.EstVide())
        return nullptr;
    return std::unique_ptr<InterfaceRovavo_MotResultat>(
        rovavo->MotResultatAvecFragmentEncoday(declencheurCode, nullptr, false, false));
}

void AlertePerso::MetsDeclencheursSupp(std::vector<DeclencheurSupp> liste)
{
    // The old triggers are noted here and the new ones after the assignment, so texts touched by
    // either list are analysed again.
    for (auto const &[declencheur, correction] : declencheursSupp)
        declencheursAReanalyser.insert(declencheur);
    // A word trigger carries no additional triggers: the given list is dropped and the current one
    // emptied.
    if (EstDeclencheurMot()) {
        declencheursSupp.clear();
        return;
    }
    // A verification rule corrects nothing, so its additional triggers lose their corrections.
    // This depends on the type at the time of the call, which should therefore be set first.
    if (type == kTypeAlertePersoVerification)
        for (auto &paire : liste)
            paire.second = nbk::ChaineN();
    declencheursSupp = std::move(liste);
    for (auto const &[declencheur, correction] : declencheursSupp)
        declencheursAReanalyser.insert(declencheur);
}

void AlertePerso::OublieDeclencheursAReanalyser()
{
    declencheursAReanalyser.clear();
    idMotPrecedent = IdMot();
}

// ---- Correction ---------------------------------------------------------------------

void AlertePerso::MetsCorrection(InterfaceRovavo_MotResultat const *mot, nbk::ChaineN texte)
{
    etats &= ~rdico::kEtatCorrectionIntrouvable;
    correctionCode = UniChaine();
    correctionMot = nbk::ChaineN();
    correctionTexte = nbk::ChaineN();
    idMotCorrection = IdMot();
    switch (type) {
    case kTypeAlertePersoVerification: return;
    // This type needs a word: without one the state bit is set and the given text is not kept.
    case kTypeAlertePersoRemplacementMot:
        if (mot == nullptr) {
            etats |= rdico::kEtatCorrectionIntrouvable;
            return;
        }
        break;
    // A text replacement takes just the spelling of a given word. No code is stored, so the
    // correction is no longer tied to the lexicon.
    case kTypeAlertePersoRemplacementTexte:
        if (mot != nullptr) {
            correctionTexte = T(mot->ChaineMot());
            return;
        }
        correctionTexte = std::move(texte);
        motCorrectionIndisponible = false;
        return;
    default:
        if (mot == nullptr) {
            correctionTexte = std::move(texte);
            motCorrectionIndisponible = false;
            return;
        }
        break;
    }
    // An empty word object stands for a word that could not be found; its text is kept and the
    // flag reports it to the user.
    if (mot->EstVide()) {
        correctionTexte = std::move(texte);
        motCorrectionIndisponible = true;
        return;
    }
    correctionCode = mot->DonneFragmentEncoday(false);
    correctionMot = T(mot->ChaineMot());
    idMotCorrection = mot->DonneIdMotRepresentant();
    motCorrectionIndisponible = false;
}

bool AlertePerso::EstCorrectionDApostrophe() const
{
    // True when one apostrophe replaces another, each being the whole text.
    if (declencheurTexte.Longueur() == 1 && correctionTexte.Longueur() == 1 &&
        UniCaractere::EstApostrophe(declencheurTexte[0]) && UniCaractere::EstApostrophe(correctionTexte[0]))
        return true;
    // Also true when the correction contains an apostrophe character other than the straight and
    // the typographic one, whatever the trigger.
    for (char16_t const c : correctionTexte.Prete())
        if (c != u'\u2019' && c != u'\'' && UniCaractere::EstApostrophe(c))
            return true;
    return false;
}

std::unique_ptr<InterfaceRovavo_MotResultat> AlertePerso::DonneMotCorrection(InterfaceRovavo *rovavo) const
{
    if (rovavo == nullptr || correctionCode.EstVide())
        return nullptr;
    return std::unique_ptr<InterfaceRovavo_MotResultat>(
        rovavo->MotResultatAvecFragmentEncoday(correctionCode, nullptr, false, false));
}

// ---- Texts --------------------------------------------------------------------------

void AlertePerso::MetsTitre(ContextePerso const &contexte, nbk::ChaineN titre)
{
    if (!titre.EstVide()) {
        this->titre = std::move(titre);
        return;
    }
    // Turns the language bit back into a language number, the reverse of the shift in
    // MetsDeclencheur: 2 gives 1, 4 gives 2, and any other value, including several bits together,
    // gives 0.
    int32_t const code = langue == 2 ? 1 : langue == 4 ? 2 : 0;
    std::vector<UniChaine> const titres =
        contexte.DonneAlertesPerso().DonneTitresFixes(static_cast<eLangue>(code), nullptr);
    // An empty title is replaced by the first fixed title of the language. If there is none, the
    // current title stays.
    if (!titres.empty())
        this->titre = T(titres.front());
}

void AlertePerso::MetsExemples(std::vector<Exemple> liste)
{
    exemples.clear();
    // Examples without text are dropped; the others keep their order.
    for (auto &exemple : liste)
        if (!exemple.first.EstVide())
            exemples.push_back(std::move(exemple));
}

// ---- Matching -----------------------------------------------------------------------

bool AlertePerso::CorrespondAVariante(nbk::ChaineN const &forme, Variantes const &variantes, bool respecteCasse) const
{
    if (variantes.tout)
        return true;
    // Blanks and punctuation are ignored in both cases; respecteCasse decides whether case counts.
    auto const options = respecteCasse ? nbk::ChaineN::kMalgrayBlancsEtPonct
                                       : nbk::ChaineN::kMalgrayBlancsEtPonct | nbk::ChaineN::kMalgrayCasse;
    for (auto const &f : variantes.formes)
        if (f.Egal(forme, options))
            return true;
    return false;
}

bool AlertePerso::CorrespondAVariante(nbk::ChaineN const &forme, bool respecteCasse) const
{
    return CorrespondAVariante(forme, variantesChoisies, respecteCasse);
}

bool AlertePerso::CorrespondAFlexions(std::set<uint16_t> const &flexionsDuMot, nbk::ChaineN const &forme) const
{
    if (flexionsChoisies.tout)
        return true;
    // One inflection must meet all three conditions: it is ticked, the word has it, and the form
    // is among its variants. Conditions met by different inflections do not add up. Case is
    // ignored here, whatever the rule's casse.
    for (auto const &[n, choix] : flexionsChoisies.typesFlexion)
        if (choix.flexionChoisie && flexionsDuMot.count(n) != 0 && CorrespondAVariante(forme, choix.variantes, false))
            return true;
    return false;
}

// ---- Categories ---------------------------------------------------------------------

nbk::ChaineN AlertePerso::DonneCategAbregee(InterfaceRovavo_MotResultat const *mot)
{
    return mot == nullptr ? nbk::ChaineN() : T(mot->ChaineCateg());
}

nbk::ChaineN AlertePerso::DonneCategLongue(InterfaceRovavo *rovavo, InterfaceRovavo_MotResultat const *mot)
{
    if (mot == nullptr || rovavo == nullptr)
        return nbk::ChaineN();
    return T(rovavo->DonneCategLongueMot(mot, true, true, false));
}

nbk::ChaineN AlertePerso::DonneCategAbregee() const
{
    // Without a parent list the lexicon is null, then the word is null, and the result is an empty
    // string.
    auto const mot = DonneMotDeclencheur(PreteRovavo());
    return DonneCategAbregee(mot.get());
}

nbk::ChaineN AlertePerso::DonneCategLongue() const
{
    InterfaceRovavo *rovavo = PreteRovavo();
    auto const mot = DonneMotDeclencheur(rovavo);
    return DonneCategLongue(rovavo, mot.get());
}

// ---- Parent list, words, state ------------------------------------------------------

nbk::ChaineN AlertePerso::DonneIdentDico() const
{
    return dicoParent == nullptr ? nbk::ChaineN() : dicoParent->DonneIdentifiant();
}

InterfaceRovavo *AlertePerso::PreteRovavo() const
{
    if (dicoParent == nullptr)
        return nullptr;
    return dicoParent->DonneContextePerso().DonneAlertesPerso().PreteRovavo();
}

// Looks up the trigger and the correction again from their codes. A word that fails keeps its
// code, so a later call can try again, and sets its bit in etats, which DonneEtat reports.
void AlertePerso::InitialiseMots()
{
    etats = 0;
    idMot = IdMot();
    idMotCorrection = IdMot();
    InterfaceRovavo *rovavo = PreteRovavo();
    if (rovavo == nullptr) {
        // Without a lexicon no word can be found again.
        if (!declencheurCode.EstVide())
            etats |= rdico::kEtatDeclencheurIntrouvable;
        if (!correctionCode.EstVide())
            etats |= rdico::kEtatCorrectionIntrouvable;
        return;
    }
    if (!declencheurCode.EstVide()) {
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            rovavo->MotResultatAvecFragmentEncoday(declencheurCode, nullptr, false, false));
        rovavo->PrepareMotRetrouve(mot.get(), false);
        // A word excluded from the analysis counts as not found, like a missing one.
        if (!mot || mot->EstVide() || mot->EstExcluDeLAnalyse(true))
            etats |= rdico::kEtatDeclencheurIntrouvable;
        else
            MetsDeclencheur(mot.get(), nbk::ChaineN(), 1);
    }
    if (!correctionCode.EstVide()) {
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            rovavo->MotResultatAvecFragmentEncoday(correctionCode, nullptr, false, false));
        rovavo->PrepareMotRetrouve(mot.get(), false);
        if (!mot || mot->EstVide() || mot->EstExcluDeLAnalyse(true))
            etats |= rdico::kEtatCorrectionIntrouvable;
        else
            MetsCorrection(mot.get(), nbk::ChaineN());
    }
}

void AlertePerso::TermineModifications()
{
    if (dicoParent != nullptr)
        dicoParent->_AvertirDelegueChangementEtatMot(this);
}

// Gives the position, counted from 1, of the highest bit set among the lowest seven, so a higher
// bit hides the lower ones. With etats equal to 5, bits 1 and 3 are set and the result is 3.
uint8_t AlertePerso::DonneEtat() const
{
    for (uint8_t bit = 7; bit >= 1; --bit)
        if ((etats & (uint32_t(1) << (bit - 1))) != 0)
            return bit;
    return 0;
}

// ---- Checks and messages ------------------------------------------------------------

std::vector<ChaineLocalisable> AlertePerso::DonneMessageEstOK() const
{
    std::vector<ChaineLocalisable> messages;
    // An unavailable word is reported in place of the request to enter a trigger, so the user gets
    // one message about the trigger. The correction below works the same way.
    if (motDeclencheurIndisponible)
        messages.push_back(kMsgMotDeclencheurIndisponible);
    else if (declencheurTexte.EstVide() && declencheurCode.EstVide())
        messages.push_back(kMsgEntrerDeclencheur);
    if (variantesChoisies.AucuneSelection())
        messages.push_back(kMsgChoisirVariante);
    if (flexionsChoisies.AucuneSelection())
        messages.push_back(kMsgChoisirFlexion);
    if (motCorrectionIndisponible)
        messages.push_back(kMsgMotCorrectionIndisponible);
    else if (type == kTypeAlertePersoRemplacementMot && correctionCode.EstVide() && correctionTexte.EstVide())
        messages.push_back(kMsgChoisirMotCorrection);
    if (titre.EstVide())
        messages.push_back(kMsgEntrerTitre);
    if (explication.EstVide())
        messages.push_back(kMsgEntrerExplication);
    return messages;
}

bool AlertePerso::EstOK() const
{
    // A type not yet chosen makes the rule incomplete, though no message in the list says so.
    return type != kTypeAlertePersoNonChoisi && DonneMessageEstOK().empty();
}

nbk::ChaineN AlertePerso::DonneMessageHTML() const
{
    // The explanation is already HTML and goes in as it is; the examples are plain text and are
    // encoded below.
    nbk::ChaineN message = explication;
    if (exemples.empty())
        return message;
    message.AjouteFin(u" <contenu_long texte-montrer=\"[Exemples]\" texte-cacher=\"\"><section_exemples>");
    for (auto const &[texte, genre] : exemples) {
        message.AjouteFin(genre == kExempleNegatif ? u"<texte_exemple type=\"negatif\">"
                                                   : u"<texte_exemple type=\"positif\">");
        // Encoding changes the string in place, so it is done on a copy and the stored example
        // keeps its plain text.
        UniChaine encode = texte;
        encode.EncodeCaracteresReservesHTML();
        message.AjouteFin(T(encode));
        message.AjouteFin(u"</texte_exemple>");
    }
    message.AjouteFin(u"</section_exemples></contenu_long>");
    return message;
}

// ---- JSON form ----------------------------------------------------------------------

void AlertePerso::NettoieMessageHtml(nbk::ChaineN &texte) const
{
    static constexpr std::u16string_view kDebut = u"<html>";
    static constexpr std::u16string_view kFin = u"</html>";
    std::u16string_view vue = texte.Prete();
    std::size_t debut = 0;
    std::size_t fin = vue.size();
    if (vue.substr(0, kDebut.size()) == kDebut)
        debut = kDebut.size();
    // The length is measured after the opening tag, so the closing tag cannot overlap it and the
    // subtraction cannot go below zero.
    if (fin - debut >= kFin.size() && vue.substr(fin - kFin.size()) == kFin)
        fin -= kFin.size();
    if (debut != 0 || fin != vue.size())
        texte = nbk::ChaineN(vue.substr(debut, fin - debut));
}

void AlertePerso::Serialise(ObjetJSON objet) const
{
    objet.MetsChaine(kCleIdUnique, idUnique);
    // The key that is present tells Deserialise which kind of trigger to rebuild; the correction
    // below follows the same scheme.
    if (declencheurCode.EstVide()) {
        objet.MetsChaine(kCleDeclencheurTexte, declencheurTexte);
    } else {
        objet.MetsChaine(kCleDeclencheurMot, declencheurMot);
        objet.MetsChaine(kCleDeclencheurCode, T(declencheurCode));
    }
    nbk::ChaineN message = explication;
    NettoieMessageHtml(message);
    objet.MetsChaine(kCleMessage, message);
    objet.MetsEntier(kCleType, type);
    objet.MetsChaine(kCleTitre, titre);
    objet.MetsEntier(kCleCasse, casse);
    objet.MetsEntier(kCleLangue, static_cast<int>(langue));
    variantesChoisies.Serialise(objet.AjouteObjet(kCleVariantes));
    flexionsChoisies.Serialise(objet.AjouteObjet(kCleFlexions));
    if (correctionCode.EstVide()) {
        objet.MetsChaine(kCleCorrectionTexte, correctionTexte);
    } else {
        objet.MetsChaine(kCleCorrectionMot, correctionMot);
        objet.MetsChaine(kCleCorrectionCode, T(correctionCode));
    }
    if (!exemples.empty()) {
        TableauJSON tableau = objet.AjouteTableau(kCleExemples);
        for (auto const &[texte, genre] : exemples) {
            ObjetJSON element = tableau.AjouteObjet();
            element.MetsChaine(kCleMessageExemple, T(texte));
            element.MetsEntier(kCleTypeExemple, genre);
        }
    }
    if (!declencheursSupp.empty()) {
        TableauJSON tableau = objet.AjouteTableau(kCleDeclencheursSupp);
        for (auto const &[declencheur, correction] : declencheursSupp) {
            ObjetJSON element = tableau.AjouteObjet();
            element.MetsChaine(kCleDeclencheurTexte, declencheur);
            if (!correction.EstVide())
                element.MetsChaine(kCleCorrectionTexte, correction);
        }
    }
    // Members that Deserialise did not know are written back last, so loading and saving a rule
    // does not lose them.
    if (clesConservees)
        objet.CopieLesClesDe(clesConservees->ObjetRacine());
}

void AlertePerso::Deserialise(ObjetJSON objet, bool nouvelIdentifiant)
{
    // The members read are listed, then taken out at the end: taking each as it
    // is read would move the last member into its place and lose the order of
    // the members that are kept.
    std::vector<std::string_view> lues{kCleIdUnique, kCleMessage, kCleType, kCleTitre, kCleCasse, kCleLangue,
                                       kCleVariantes, kCleFlexions};
    // Otherwise the rule keeps the identifier it already has, the one given by the constructor for
    // a new rule. The stored one is still listed as read, so it is taken out with the rest.
    if (!nouvelIdentifiant)
        MetsIdUnique(objet.DonneChaineN(kCleIdUnique));

    // The code takes precedence: when it is there and not empty, a text trigger in the same object
    // is not read and stays among the kept members.
    if (ACodeNonVide(objet, kCleDeclencheurCode)) {
        declencheurMot = objet.DonneChaineN(kCleDeclencheurMot);
        declencheurCode = objet.DonneChaine(kCleDeclencheurCode);
        lues.insert(lues.end(), {kCleDeclencheurMot, kCleDeclencheurCode});
    } else if (objet.ACle(kCleDeclencheurTexte)) {
        declencheurTexte = objet.DonneChaineN(kCleDeclencheurTexte);
        lues.push_back(kCleDeclencheurTexte);
    }

    explication = objet.DonneChaineN(kCleMessage);
    NettoieMessageHtml(explication);
    type = static_cast<eTypeAlertePerso>(objet.DonneEntier(kCleType));
    titre = objet.DonneChaineN(kCleTitre);
    casse = static_cast<eTypeCasseAlertePerso>(objet.DonneEntier(kCleCasse));
    langue = static_cast<uint32_t>(objet.DonneEntier(kCleLangue));
    variantesChoisies.Deserialise(objet.DonneObjet(kCleVariantes));
    flexionsChoisies.Deserialise(objet.DonneObjet(kCleFlexions));

    if (ACodeNonVide(objet, kCleCorrectionCode)) {
        correctionMot = objet.DonneChaineN(kCleCorrectionMot);
        correctionCode = objet.DonneChaine(kCleCorrectionCode);
        lues.insert(lues.end(), {kCleCorrectionMot, kCleCorrectionCode});
    } else if (objet.ACle(kCleCorrectionTexte)) {
        correctionTexte = objet.DonneChaineN(kCleCorrectionTexte);
        lues.push_back(kCleCorrectionTexte);
    }

    if (objet.ACle(kCleExemples)) {
        TableauJSON tableau = objet.DonneTableau(kCleExemples);
        int const n = tableau.Taille();
        for (int i = 0; i < n; ++i) {
            ObjetJSON element = tableau.DonneObjet(i);
            if (!element.EstObjet())
                continue;
            UniChaine texte = element.DonneChaine(kCleMessageExemple);
            int const genre = element.DonneEntier(kCleTypeExemple);
            // Any kind other than the negative one is read as positive, so an unexpected number
            // still gives a usable example.
            exemples.emplace_back(std::move(texte), genre == kExempleNegatif ? kExempleNegatif : kExemplePositif);
        }
        lues.push_back(kCleExemples);
    }
    if (objet.ACle(kCleDeclencheursSupp)) {
        TableauJSON tableau = objet.DonneTableau(kCleDeclencheursSupp);
        int const n = tableau.Taille();
        for (int i = 0; i < n; ++i) {
            ObjetJSON element = tableau.DonneObjet(i);
            if (!element.EstObjet())
                continue;
            nbk::ChaineN declencheur = element.DonneChaineN(kCleDeclencheurTexte);
            nbk::ChaineN correction = element.DonneChaineN(kCleCorrectionTexte);
            declencheursSupp.emplace_back(std::move(declencheur), std::move(correction));
        }
        lues.push_back(kCleDeclencheursSupp);
    }

    auto conservees = std::make_shared<DocumentJSON>();
    // Copies what is not in lues while the object still has its original order, hence before the
    // removals below. The document is kept only if something was copied, and Serialise tests for
    // it.
    conservees->ObjetRacine().CopieLesClesDe(objet, lues);
    if (conservees->ObjetRacine().NbCles() > 0)
        clesConservees = std::move(conservees);
    // The object refers to the caller's document, so the caller finds there just the members that
    // were not read. The string copy supplies the terminating null that a view does not promise.
    for (std::string_view const nom : lues)
        objet.SupprimeCle(std::string(nom).c_str());
}
