/*
 * Keeps the running counts of a text by adding a sentence's record when it arrives and subtracting
 * that same record when it leaves, so the text is not recounted. InserePhrase gets the record from
 * ComptePhrase, stores it in connues and adds it to stats; LiberePhrase finds it there and takes
 * it back out. Paragraph starts are held as a set of sentences, because a neighbour's arrival or
 * departure can change whether a sentence opens a paragraph. Readability runs alongside in its own
 * accumulator, fed with the same sentences. Both operations end in Notifie, which derives totals
 * and indices from this shared state.
 */
#include "libparlance/results/AccumulateurStatistiquesTexte.h"

#include <cmath>
#include <memory>
#include <typeinfo>

#include "libparlance/results/IterateursTexte.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/LiensPrismes.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/types/PhraseAnalysee.h"

using correcteur::incremental::IterateurPhrases;
using correcteur::incremental::OptionsCalculsIncrementaux;

namespace {

// The engine's sentences are analysed sentences; another Phrase has no tokens,
// pieces or paragraph state to read.
PhraseAnalysee const *CommePhraseAnalysee(Phrase const *phrase)
{
    // The result is null when the sentence is of another type, so callers test it before use.
    return dynamic_cast<PhraseAnalysee const *>(phrase);
}

// The main categories (the categories prism's daughters marked so) and the
// verb categories (the daughters' daughters marked verbal under a daughter
// marked verbal), read from the prism tree at the first detection to place.
class CategoriesComptees {
public:
    // Counts one detection of the filter f into r.
    void Compte(Filtre const *f, CompteursTexte &r)
    {
        // An id without a filter arrives here as null and counts for nothing.
        if (f == nullptr)
            return;
        // The tree is read once per CategoriesComptees, and not at all for an analysis without
        // detections.
        if (!lues)
            Lis();
        // The two tests are independent: one detection can raise both counters, but each by at
        // most one, since Sous stops at the first matching ancestor.
        if (Sous(f, principales))
            ++r.nbMotsCategPrincipale;
        if (Sous(f, verbes))
            ++r.nbMotsVerbe;
    }

private:
    void Lis()
    {
        // Set before the walk, so a tree that yields two empty lists is not walked again for the
        // next detection.
        lues = true;
        for (Filtre const *fille : libparlance::DonneFillesPrisme(&donneesFiltres[ePrismeCategories])) {
            if (fille == nullptr)
                continue;
            if (fille->EstCategPrincipale())
                principales.push_back(fille);
            // The daughter itself is not put in verbes, so a detection placed directly on it does
            // not raise the verb count; it takes one of her verbal daughters or a descendant of
            // these.
            if (fille->EstCategVerbe())
                for (Filtre const *petiteFille : libparlance::DonneFillesPrisme(fille))
                    if (petiteFille != nullptr && petiteFille->EstCategVerbe())
                        verbes.push_back(petiteFille);
        }
    }
    // True when f is one of the ancestors or lies below one; an empty list gives false.
    static bool Sous(Filtre const *f, std::vector<Filtre const *> const &ancetres)
    {
        for (Filtre const *a : ancetres)
            if (f->DescendantDeOuEgal(a))
                return true;
        return false;
    }

    bool lues = false;
    std::vector<Filtre const *> principales;
    std::vector<Filtre const *> verbes;
};

} // namespace

// Both paths end in the same Compte call; they differ in how the filter of a detection is
// obtained.
void AccumulateurStatistiquesTexte::CompteCategories(ResAnalyse const &analyse, CompteursTexte &r, bool parDetections)
{
    CategoriesComptees categories;
    // The engine's own results hand over each detection's prism without
    // building the detection: a stored or computed one's filter is its
    // prism's.
    if (!parDetections && typeid(analyse) == typeid(ResAnalyseML)) {
        // The exact type test above makes this cast valid. An object of a class derived from
        // ResAnalyseML takes the general path below instead.
        static_cast<ResAnalyseML const &>(analyse).ComptePrismes(
            IdPrisme(ePrismeCategories), [&](IdPrisme prisme) { categories.Compte(FiltrePourId(prisme), r); },
            nullptr);
        return;
    }
    std::vector<DetectPrisme const *> detections;
    // Owns the detections handed over by the analysis. The loop below reads them through raw
    // pointers, so this vector has to live until the end of the function.
    std::vector<std::unique_ptr<DetectPrisme>> cedees;
    analyse.DetectionsPrisme(detections, cedees, IdPrisme(ePrismeCategories));
    for (auto const &d : cedees)
        detections.push_back(d.get());
    for (DetectPrisme const *d : detections)
        if (d != nullptr)
            categories.Compte(d->DonneFiltre(), r);
}

// ModeZone() reads options while lisibilite is being built, so options must stay declared before
// lisibilite in the class: members are initialised in declaration order.
AccumulateurStatistiquesTexte::AccumulateurStatistiquesTexte(ContextePerso const &contexte,
                                                             OptionsCalculsIncrementaux options)
    : options(options), contexte(&contexte), lisibilite(ModeZone(), &contexte)
{
}

bool AccumulateurStatistiquesTexte::ModeZone() const
{
    using namespace correcteur::incremental;
    // Masking both bits and comparing with the first tests "active and not without zones" at once:
    // 0x01 gives true, 0x41 and 0x40 give false.
    return (options & (kCalculsIncrementauxActifs | kSansZones)) == kCalculsIncrementauxActifs;
}

bool AccumulateurStatistiquesTexte::SuitParagraphes() const
{
    return (options & correcteur::incremental::kSansParagraphes) == 0;
}

StatistiquesTexte AccumulateurStatistiquesTexte::ComptePhrase(IterateurPhrases const &iterateur, bool avecZone)
{
    StatistiquesTexte s;
    Phrase const *const phrase = iterateur.DonnePhrase();
    ResAnalyse const *const analyse = iterateur->analyse.get();

    CompteursTexte r;
    r.nbPhrases = 1;
    // A negative length is brought to 0 first; converted directly to unsigned, -1 would become
    // 4294967295.
    r.nbCaracteres = static_cast<uint32_t>(std::max(phrase->DonneLgTexteAffiche(false), 0));
    if (PhraseAnalysee const *analysee = CommePhraseAnalysee(phrase))
        r.nbCaracteresSansBlancs = static_cast<uint32_t>(std::max(analysee->DonneLgAfficheeSansBlancs(), 0));
    // Must come before r is added to s and to the zone entry, as both take their category counts
    // from r.
    if (analyse != nullptr)
        CompteCategories(*analyse, r);

    s.Ajoute(r);
    if (avecZone)
        s.Zone(phrase->IndexZone()).Ajoute(r);
    // The analysis adds its own counts straight into s, not through r, which is why it receives
    // avecZone as well.
    if (analyse != nullptr)
        analyse->IncrementeStatistiquesTexte(s, avecZone);
    return s;
}

// Sentences not held are ignored, so debutsParagraphe never gains a sentence here that a release
// could not remove.
void AccumulateurStatistiquesTexte::ReevalueDebutParagraphe(PhraseAnalysee const *phrase)
{
    if (phrase == nullptr || !connues.contains(phrase))
        return;
    if (phrase->EstVraiDebutDeParagrapheSansMasquage())
        debutsParagraphe.insert(phrase);
    else
        debutsParagraphe.erase(phrase);
}

// Rechecks the two sentences after this one, whose paragraph state may depend on what precedes
// them. The set makes repeated checks harmless: inserting or erasing twice changes nothing.
void AccumulateurStatistiquesTexte::ReevalueSuivantes(PhraseAnalysee const *phrase)
{
    if (phrase == nullptr)
        return;
    PhraseAnalysee const *const suivante = phrase->DonnePhraseSuiv();
    if (suivante == nullptr)
        return;
    ReevalueDebutParagraphe(suivante);
    ReevalueDebutParagraphe(suivante->DonnePhraseSuiv());
}

void AccumulateurStatistiquesTexte::InserePhrase(IterateurPhrases const &iterateur)
{
    Phrase const *const phrase = iterateur.DonnePhrase();
    if (!connues.contains(phrase)) {
        StatistiquesTexte compte = ComptePhrase(iterateur, ModeZone());
        stats.Ajoute(compte);
        // The zone records are added separately from the text's totals, and must be read before
        // compte is moved into connues.
        for (auto const &[zone, compteurs] : compte.parZone)
            stats.Zone(zone).Ajoute(compteurs);
        connues.emplace(phrase, std::move(compte));

        PhraseAnalysee const *const analysee = CommePhraseAnalysee(phrase);
        if (SuitParagraphes() && analysee != nullptr) {
            if (analysee->EstVraiDebutDeParagrapheSansMasquage())
                debutsParagraphe.insert(phrase);
            // The neighbours are re-read through the sentence's own links, so it must already be
            // linked into the text when this method is called.
            ReevalueSuivantes(analysee);
        }
        if (analysee != nullptr && iterateur->analyse)
            lisibilite.AjoutePhrase(*analysee, *iterateur->analyse);
    }
    Notifie();
}

void AccumulateurStatistiquesTexte::LiberePhrase(IterateurPhrases const &iterateur)
{
    Phrase const *const phrase = iterateur.DonnePhrase();
    auto const connue = connues.find(phrase);
    if (connue != connues.end()) {
        // A reference into the map: it is valid until the erase below, so the subtraction has to
        // be finished by then.
        StatistiquesTexte const &compte = connue->second;
        stats.Retire(compte);
        for (auto const &[zone, compteurs] : compte.parZone) {
            // Looked up with find so that a release does not create a zone entry.
            auto const entree = stats.parZone.find(zone);
            if (entree != stats.parZone.end())
                entree->second.Retire(compteurs);
        }
        connues.erase(connue);

        PhraseAnalysee const *const analysee = CommePhraseAnalysee(phrase);
        if (SuitParagraphes()) {
            debutsParagraphe.erase(phrase);
            // Follows the link from the departing sentence, which must therefore still be alive
            // and know its successor. Null is accepted.
            ReevalueSuivantes(analysee);
        }
        if (analysee != nullptr && iterateur->analyse) {
            // Readability keeps no record per sentence. The sentence is counted alone into a
            // temporary accumulator with the same zone setting, then subtracted, so the iterator
            // must bring the analysis that was counted at insertion.
            AccumulateurLisibilite sortante(lisibilite.DonneParZone(), contexte);
            sortante.AjoutePhrase(*analysee, *iterateur->analyse);
            lisibilite.Retire(sortante);
        }
    }
    Notifie();
}

// A later release of a sentence held before the reset finds nothing in connues and leaves the
// counts at zero.
void AccumulateurStatistiquesTexte::Raz()
{
    stats = StatistiquesTexte();
    debutsParagraphe.clear();
    connues.clear();
    lisibilite = AccumulateurLisibilite(ModeZone(), contexte);
}

// The word, sentence and character counts come from stats, so lisibilite and stats must cover the
// same sentences.
void AccumulateurStatistiquesTexte::CalculeIndicesDeLisibilite(std::vector<double> &indices) const
{
    lisibilite.CalculeIndicesTexte(indices, stats);
}

void AccumulateurStatistiquesTexte::CalculeIndicesDeLisibilitePourZone(std::vector<double> &indices,
                                                                       int32_t zone) const
{
    lisibilite.CalculeIndicesZone(indices, stats.parZone, zone);
}

// For 100 English words and 500 English alphanumeric characters read silently: 500 * 0.047487 *
// 2/3 = 15.829 and 100 * 0.20476 * 1/3 = 6.825, together 22.654, returned as 23.
uint64_t AccumulateurStatistiquesTexte::TempsDeLecture(CompteursTexte const &c, CoefficientsLecture const &k)
{
    double const t = 0.6666666666666667;
    double const u = 0.3333333333333333;
    double const autres = c.DonneNbMotsAutres();
    double const somme = ((double(c.nbAlphanumeriquesEN) * k.carEN * t + double(c.nbMotsEN) * k.motEN * u) +
                          (double(c.nbAlphanumeriquesFR) * k.carFR * t + double(c.nbMotsFR) * k.motFR * u)) +
                         (autres * k.motAutre * u + double(c.nbAlphanumeriquesAutres) * k.carAutre * t);
    return static_cast<uint64_t>(std::ceil(somme));
}

// Times are rounded up separately for the text and for each zone, so the zone times can add up to
// more than the text's: two zones of 1.2 seconds show 2 each, while the whole shows 3.
correcteur::analyse::StatistiquesTotaux AccumulateurStatistiquesTexte::CalculeTotaux() const
{
    correcteur::analyse::StatistiquesTotaux totaux;
    if (ModeZone())
        for (auto const &[zone, c] : stats.parZone)
            totaux.tailleParZone.emplace(
                zone, correcteur::analyse::StatistiquesTaille{
                          c.nbPhrases, c.nbMots, c.nbCaracteres, c.nbCaracteresSansBlancs,
                          static_cast<int64_t>(TempsDeLecture(c, kLectureEnSilence)),
                          static_cast<int64_t>(TempsDeLecture(c, kLectureAHauteVoix))});
    totaux.nbPhrases = stats.nbPhrases;
    totaux.nbMots = stats.nbMots;
    totaux.nbCaracteres = stats.nbCaracteres;
    totaux.nbCaracteresSansBlancs = stats.nbCaracteresSansBlancs;
    totaux.tempsDeLectureEnSilence = static_cast<int64_t>(TempsDeLecture(stats, kLectureEnSilence));
    totaux.tempsDeLectureAHauteVoix = static_cast<int64_t>(TempsDeLecture(stats, kLectureAHauteVoix));
    totaux.nbParagraphes = static_cast<int64_t>(debutsParagraphe.size());
    totaux.denominateurCategPrincipale = stats.nbMotsCategPrincipale;
    totaux.denominateurVerbe = stats.nbMotsVerbe;
    return totaux;
}

// The callbacks are tested first because calling an empty std::function throws. The work for an
// absent callback is skipped, and the totals go out before the readability indices.
void AccumulateurStatistiquesTexte::Notifie() const
{
    if (callbackTotaux)
        callbackTotaux(CalculeTotaux());
    if (callbackLisibilite) {
        std::vector<double> indices;
        CalculeIndicesDeLisibilite(indices);
        callbackLisibilite(std::move(indices));
    }
}
