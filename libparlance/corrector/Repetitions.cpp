#include "libparlance/corrector/Repetitions.h"

#include <algorithm>
#include <array>
#include <optional>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/corrector/DrapeauxPhraseTexte.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/RegroupementsGeneriquesImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/ValeursMotsSegment.h"

template class regroupements::RegroupementsGeneriques<correcteur::incremental::IterateurInfoMotsTexte,
                                                      correcteur::incremental::OccurrenceRepetition>;

namespace regroupements {

using correcteur::incremental::IterateurPhrases;

bool EstFrontiereTitre(IterateurPhrases const &phrase)
{
    // The flag first: only titles need the sentence's context.
    if ((phrase->drapeaux & correcteur::incremental::kDrapeauPhraseTitre) == 0)
        return false;
    return phrase.DonnePhrase()->DonneContextePerso().DonneReglagesLing().RepetitionsFiltreIntelligent();
}

namespace {

constexpr char16_t kDebutAlternative = u'\u0007';

bool EstListe(nbk::ChaineN const &texte)
{
    return texte.Longueur() > 0 && texte[0] == kDebutAlternative;
}

// The alternatives of a list, without their marks.
std::vector<std::u16string_view> Alternatives(nbk::ChaineN const &liste)
{
    std::vector<std::u16string_view> alternatives;
    std::u16string_view reste = liste.Prete().substr(1);
    for (;;) {
        size_t const marque = reste.find(kDebutAlternative);
        alternatives.push_back(reste.substr(0, marque));
        if (marque == std::u16string_view::npos)
            return alternatives;
        reste = reste.substr(marque + 1);
    }
}

bool CommencePar(std::u16string_view texte, std::u16string_view debut)
{
    return texte.substr(0, debut.size()) == debut;
}

} // namespace

bool SecondsTextesCorrespondent(nbk::ChaineN const &gauche, nbk::ChaineN const &droite)
{
    bool const listeGauche = EstListe(gauche);
    bool const listeDroite = EstListe(droite);
    if (!listeGauche && !listeDroite)
        return gauche == droite;
    if (listeGauche && !listeDroite) {
        auto const alternatives = Alternatives(gauche);
        return std::any_of(alternatives.begin(), alternatives.end(),
                           [&](std::u16string_view a) { return CommencePar(a, droite.Prete()); });
    }
    if (!listeGauche) {
        auto const alternatives = Alternatives(droite);
        return std::any_of(alternatives.begin(), alternatives.end(),
                           [&](std::u16string_view a) { return CommencePar(a, gauche.Prete()); });
    }
    auto const alternativesGauche = Alternatives(gauche);
    for (std::u16string_view d : Alternatives(droite))
        for (std::u16string_view g : alternativesGauche)
            if (CommencePar(g, d))
                return true;
    return false;
}

} // namespace regroupements

namespace correcteur::incremental {

namespace {

int EmpanRepetitions(IterateurPhrases const &phrase)
{
    return phrase.DonnePhrase()->DonneContextePerso().DonneReglagesLing().RepetitionsEmpan();
}

int NbMots(IterateurPhrases const &phrase)
{
    return phrase->analyse != nullptr ? phrase->analyse->DonneStatsNbMotsTexteAffiche() : 0;
}

// The walks around one occurrence ask for the reach between the same two
// sentences once per occurrence of the farther one, and each answer walks the
// sentences between them again. Within one insertion or release of a sentence
// nothing the answer reads changes (the sentences, their order, flags and
// analyses, the settings), so the last answers are kept for that call only:
// they are forgotten when it starts and when it ends.
class MemoEmpan {
public:
    // Opened by the grouping's insertion and release, for their whole call.
    void Ouvre()
    {
        ++portees;
        Oublie();
    }
    void Ferme()
    {
        --portees;
        Oublie();
    }

    std::optional<bool> Cherche(Phrase const *a, Phrase const *b, Phrase const *exclue, bool limite) const
    {
        if (portees == 0)
            return std::nullopt;
        for (int i = 0; i < nb; ++i) {
            Entree const &e = entrees[static_cast<size_t>(i)];
            if (e.a == a && e.b == b && e.exclue == exclue && e.limite == limite)
                return e.resultat;
        }
        return std::nullopt;
    }

    void Note(Phrase const *a, Phrase const *b, Phrase const *exclue, bool limite, bool resultat)
    {
        if (portees == 0)
            return;
        entrees[static_cast<size_t>(prochaine)] = Entree{a, b, exclue, limite, resultat};
        prochaine = (prochaine + 1) % kTaille;
        nb = std::min(nb + 1, kTaille);
    }

private:
    void Oublie()
    {
        nb = 0;
        prochaine = 0;
    }

    struct Entree {
        Phrase const *a = nullptr;
        Phrase const *b = nullptr;
        Phrase const *exclue = nullptr;
        bool limite = false;
        bool resultat = false;
    };
    // The walk to the left and the one to the right each alternate between
    // the reach test and the grouping test (which may limit by paragraph).
    static constexpr int kTaille = 4;

    int portees = 0;
    int nb = 0;
    int prochaine = 0;
    std::array<Entree, kTaille> entrees{};
};

// The grouping runs on the thread that drives its text.
thread_local MemoEmpan memoEmpan;

class PorteeMemoEmpan {
public:
    PorteeMemoEmpan() { memoEmpan.Ouvre(); }
    ~PorteeMemoEmpan() { memoEmpan.Ferme(); }
    PorteeMemoEmpan(PorteeMemoEmpan const &) = delete;
    PorteeMemoEmpan &operator=(PorteeMemoEmpan const &) = delete;
};

// Whether the words between two sentences of the text stay within the reach of a
// repetition: a (number of words), no title frontier at a, between them or at b,
// and, when the repetition is held within its paragraph, no line break after a or
// after a sentence between them. The excluded sentence is left out of the
// measure; the words of a and b never count. Zones are not a matter of reach but
// of grouping (SontRegroupablesMots): a text's zones need not be runs (a passage
// in another language between two of the same), and the walks stop at the first
// occurrence out of reach, so one of another zone must not stop them.
bool MesureEmpanMots(IterateurPhrases const &a, IterateurPhrases const &b, Phrase const *exclue,
                     bool limiteParagraphe)
{
    if (regroupements::EstFrontiereTitre(a))
        return false;
    if (limiteParagraphe && (a->drapeaux & kDrapeauPhraseAvecRC) != 0)
        return false;
    int const empan = EmpanRepetitions(a);
    int total = 0;
    IterateurPhrases phrase = a;
    for (++phrase; phrase.EstValide() && phrase != b; ++phrase) {
        if (phrase.DonnePhrase() == exclue)
            continue;
        if (regroupements::EstFrontiereTitre(phrase) ||
            (limiteParagraphe && (phrase->drapeaux & kDrapeauPhraseAvecRC) != 0))
            return false;
        total += NbMots(phrase);
        if (total > empan)
            return false;
    }
    return !regroupements::EstFrontiereTitre(b);
}

// The same, answered from the memo within one insertion or release.
bool DansEmpanMots(IterateurPhrases const &a, IterateurPhrases const &b, Phrase const *exclue, bool limiteParagraphe)
{
    if (a == b)
        return true;
    if (!a.EstValide() || !b.EstValide())
        return MesureEmpanMots(a, b, exclue, limiteParagraphe);
    if (std::optional<bool> const connu = memoEmpan.Cherche(a.DonnePhrase(), b.DonnePhrase(), exclue, limiteParagraphe))
        return *connu;
    bool const resultat = MesureEmpanMots(a, b, exclue, limiteParagraphe);
    memoEmpan.Note(a.DonnePhrase(), b.DonnePhrase(), exclue, limiteParagraphe, resultat);
    return resultat;
}

int ClasseLimite(DataOccurrenceRepetition const &data)
{
    if (data.limiteeParagraphe)
        return 1;
    return data.limiteePhrase ? 2 : 0;
}

bool ClesCorrespondent(CleRepetition const &k, CleRepetition const &m)
{
    return k.no == m.no && k.noSecond == m.noSecond && k.texte == m.texte &&
           regroupements::SecondsTextesCorrespondent(k.texteSecond, m.texteSecond);
}

bool ContientCleCommune(DataOccurrenceRepetition const &gauche, DataOccurrenceRepetition const &droite)
{
    for (CleRepetition const &k : gauche.cles)
        for (CleRepetition const &m : droite.cles)
            if (ClesCorrespondent(k, m))
                return true;
    return false;
}

void EnumereOccurrencesMots(IterateurPhrases phrase, OccurrenceRepetition::Emission const &emets)
{
    std::shared_ptr<ResAnalyse> const analyse = phrase->analyse;
    if (analyse == nullptr)
        return;
    for (ElementDeclencheurLocal &element : analyse->DonneDeclencheursArbreCourant()) {
        // A word without a key can repeat nothing.
        if (element.cles.empty())
            continue;
        int premier = element.debut;
        int dernier = element.debut;
        analyse->TrouveEtendueJetonMot(element.debut, premier, dernier);
        // A repetition takes two occurrences at least, whatever a key asks for.
        auto const seuil = static_cast<unsigned>(std::max(element.cles.begin()->noSecond, 2));
        DataOccurrenceRepetition data{std::move(element.cles), element.marque, element.indicateur,
                                      element.limiteePhrase, element.limiteeParagraphe};
        emets(IterateurInfoMotsTexte(phrase, premier), seuil, std::move(data));
    }
}

bool SontRegroupablesMots(OccurrenceRepetition const &gauche, OccurrenceRepetition const &droite,
                          Phrase const *exclue)
{
    if (!ContientCleCommune(gauche.data, droite.data))
        return false;
    if (!gauche.data.marque && droite.data.marque)
        return false;
    IterateurPhrases const &a = gauche.position.DonneIterateurPhrases();
    IterateurPhrases const &b = droite.position.DonneIterateurPhrases();
    if (a == b)
        return true;
    // Two zones of the text are never one repetition.
    if (a.DonnePhrase()->IndexZone() != b.DonnePhrase()->IndexZone())
        return false;
    int const classe = std::min(ClasseLimite(gauche.data), ClasseLimite(droite.data));
    if (classe == 2)
        return false;
    return DansEmpanMots(a, b, exclue, classe == 1);
}

} // namespace

AlgorithmeRepetitionIncremental::AlgorithmeRepetitionIncremental(ConteneurTexte *texte)
    : RegroupementsRepetitions(
          texte, &EnumereOccurrencesMots,
          [](IterateurInfoMotsTexte const &gauche, IterateurInfoMotsTexte const &droite, int, Phrase const *exclue) {
              return DansEmpanMots(gauche.DonneIterateurPhrases(), droite.DonneIterateurPhrases(), exclue, false);
          },
          &SontRegroupablesMots,
          [](OccurrenceRepetition const &, OccurrenceRepetition const &) {
              return Prisme::FiltreStyleRepetitions()->DonneSeuilPhrasesIntermediaires();
          },
          [](regroupements::Groupe const &groupe, TableAssociationsGroupeOccurrence const &,
             std::optional<PlageAssociations> const &) { return groupe.nbOccurrences < groupe.seuil; })
{
}

void AlgorithmeRepetitionIncremental::InserePhrase(IterateurPhrases phrase)
{
    PorteeMemoEmpan const portee;
    RegroupementsRepetitions::InserePhrase(phrase);
}

void AlgorithmeRepetitionIncremental::LiberePhrase(IterateurPhrases phrase)
{
    PorteeMemoEmpan const portee;
    RegroupementsRepetitions::LiberePhrase(phrase);
}

// ---- Repeated sentences ----

AlgorithmeRepetitionPhraseIncremental::AlgorithmeRepetitionPhraseIncremental(ConteneurTexte *texte) : texte(texte) {}

AlgorithmeRepetitionPhraseIncremental::~AlgorithmeRepetitionPhraseIncremental() = default;

namespace {

// The text without its blanks at either end.
std::u16string_view SansBlancsAuxBouts(nbk::ChaineN const &texte)
{
    std::u16string_view vue = texte.Prete();
    while (!vue.empty() && UniCaractere::EstBlanc(vue.front()))
        vue.remove_prefix(1);
    while (!vue.empty() && UniCaractere::EstBlanc(vue.back()))
        vue.remove_suffix(1);
    return vue;
}

// The text a sentence is compared by within its key: trimmed and normalised as
// the default key reads it, so that texts the key takes for the same compare
// equal.
nbk::ChaineN TexteNormalise(nbk::ChaineN const &texte)
{
    std::u16string normalise(SansBlancsAuxBouts(texte));
    for (char16_t &c : normalise)
        c = UniCaractere::NormaliseBlancsEtPonct(c);
    return nbk::ChaineN(std::u16string_view(normalise));
}

} // namespace

uint64_t AlgorithmeRepetitionPhraseIncremental::CleParDefaut(nbk::ChaineN const &texte)
{
    uint64_t h = 0;
    for (char16_t const c : SansBlancsAuxBouts(texte)) {
        auto const normalise = static_cast<uint16_t>(UniCaractere::NormaliseBlancsEtPonct(c));
        // FNV-1a over the two bytes of the character, low byte first.
        uint64_t fnv = 14695981039346656037ull;
        for (uint8_t const octet : {static_cast<uint8_t>(normalise & 0xFF), static_cast<uint8_t>(normalise >> 8)}) {
            fnv ^= octet;
            fnv *= 1099511628211ull;
        }
        h = 31 * h + fnv;
    }
    return h;
}

void AlgorithmeRepetitionPhraseIncremental::InserePhrase(IterateurPhrases phrase)
{
    Phrase const *p = phrase.DonnePhrase();
    nbk::ChaineN const texteTexteur = p->DonneTexteTexteur();
    uint64_t const cle = donneCle(texteTexteur);
    nbk::ChaineN texteCompare = TexteNormalise(texteTexteur);
    // A sentence taken again without its release first replaces its entry.
    if (clesParUUID.contains(p->DonneUUID()))
        LiberePhrase(phrase);

    // After the last sentence of the same text under the key, so that each text
    // forms one run within its key.
    auto [debutCle, finCle] = phrasesParCle.equal_range(cle);
    auto finTexte = finCle;
    for (auto e = debutCle; e != finCle; ++e)
        if (e->second.texte == texteCompare)
            finTexte = std::next(e);
    auto place = phrasesParCle.insert(finTexte, {cle, OccurenceRepetitionPhrase{p->DonneUUID(), p, texteCompare}});
    clesParUUID[p->DonneUUID()] = cle;

    auto [debut, fin] = PlageTexte(place);
    auto const nb = std::distance(debut, fin);
    if (nb == 2)
        callbackCreation(cle, debut, fin);
    else if (nb > 2)
        callbackModification(cle, debut, fin);
}

void AlgorithmeRepetitionPhraseIncremental::LiberePhrase(IterateurPhrases phrase)
{
    Phrase const *p = phrase.DonnePhrase();
    auto const cleUUID = clesParUUID.find(p->DonneUUID());
    if (cleUUID == clesParUUID.end())
        return;
    uint64_t const cle = cleUUID->second;
    clesParUUID.erase(cleUUID);
    auto [debutCle, finCle] = phrasesParCle.equal_range(cle);
    auto entree = std::find_if(debutCle, finCle, [&](auto const &e) { return e.second.uuid == p->DonneUUID(); });
    if (entree == finCle)
        return;
    nbk::ChaineN const texteCompare = entree->second.texte;
    auto voisine = entree != debutCle && std::prev(entree)->second.texte == texteCompare ? std::prev(entree)
                   : std::next(entree) != finCle && std::next(entree)->second.texte == texteCompare
                       ? std::next(entree)
                       : finCle;
    phrasesParCle.erase(entree);
    if (voisine == finCle)
        return;
    auto [debut, fin] = PlageTexte(voisine);
    auto const nb = std::distance(debut, fin);
    if (nb == 1)
        callbackSuppression(cle, debut, fin);
    else
        callbackModification(cle, debut, fin);
}

void AlgorithmeRepetitionPhraseIncremental::Raz()
{
    phrasesParCle.clear();
    clesParUUID.clear();
}

std::pair<AlgorithmeRepetitionPhraseIncremental::IterateurTable, AlgorithmeRepetitionPhraseIncremental::IterateurTable>
AlgorithmeRepetitionPhraseIncremental::PlageTexte(IterateurTable entree) const
{
    auto [debutCle, finCle] = phrasesParCle.equal_range(entree->first);
    auto debut = entree;
    while (debut != debutCle && std::prev(debut)->second.texte == entree->second.texte)
        --debut;
    auto fin = std::next(entree);
    while (fin != finCle && fin->second.texte == entree->second.texte)
        ++fin;
    return {debut, fin};
}

} // namespace correcteur::incremental
