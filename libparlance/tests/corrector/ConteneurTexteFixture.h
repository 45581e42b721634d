/*
 * Swaps the computations held by a real ConteneurTexte for subclasses whose overrides append a
 * short string to a journal instead of computing. ConteneurNote owns the context, the journal and
 * the container, and makes the swap in its constructor. Sentences are PhraseTexte objects that the
 * test keeps alive and hands over as raw pointers. Bloc, Pointeurs and Prends chain into a text
 * already taken in, with an empty journal, so what a test reads afterwards comes from its own
 * actions.
 */
#pragma once

// The incremental text container under test: linked sentences whose rank, UUID,
// visibility and block flags are set by the test, analyses that note the
// changes asked of them, and one recording subclass per computation, all
// writing into one shared journal so that a test reads the order of the calls.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/DonneesTexte.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/corrector/LourdeursParRepetition.h"
#include "libparlance/corrector/Repetitions.h"
#include "libparlance/corrector/VigimelIncremental.h"
#include "libparlance/results/RechercheLinguistiqueIncrementale.h"
#include "libparlance/results/RegroupementDetectionsMultiples.h"
#include "libparlance/results/RegroupementIncremental.h"
#include "libparlance/results/RegroupementsPrismeLangues.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"
#include "libparlance/results/Incoherences.h"
#include "libparlance/results/AccumulateurMotsPourPrismeMots.h"
#include "libparlance/results/AccumulateurStatistiquesTexte.h"

namespace conteneurtest {

using namespace correcteur::incremental;

using Journal = std::vector<std::string>;

// The overrides read the public fields afresh, so a test may change them once the sentence is in a
// text. The UUID is computed once, in the constructor, and does not follow a later change of rank.
class PhraseTexte : public fixture::PhraseNeutre {
public:
    // Sentences of different marks never share a UUID.
    explicit PhraseTexte(uint32_t rangPhrase, int32_t nbJetons = 3, uint8_t marque = 0x5a) : nbJetons(nbJetons)
    {
        rang = rangOrig = rangPhrase;
        // Low 16 bits of the rank, high byte first: rank 258 gives bytes 1 and 2. Under one mark,
        // ranks 1 and 65537 would give the same UUID, so keep ranks below 65536.
        uuid.data[0] = static_cast<uint8_t>(rangPhrase >> 8);
        uuid.data[1] = static_cast<uint8_t>(rangPhrase);
        uuid.data[15] = marque;
    }
    bool DoitAfficherPhrase() const override { return visible; }
    bool EstTitre() override { return titre; }
    std::optional<int32_t> NbJetonsOpt() const override { return nbJetons; }
    void MetsRC(int32_t n) { nbRC = n; }

    bool visible = true;
    bool titre = false;
    int32_t nbJetons;
};

// Sentences 1..n of one block, each linked to its neighbours.
inline std::vector<std::unique_ptr<PhraseTexte>> Bloc(uint32_t n, uint32_t premierRang = 1)
{
    // The unique_ptr elements may move as the vector grows, but the sentences keep their heap
    // addresses, so the raw links set below hold as long as the sentences live.
    std::vector<std::unique_ptr<PhraseTexte>> bloc;
    for (uint32_t i = 0; i < n; ++i) {
        bloc.push_back(std::make_unique<PhraseTexte>(premierRang + i));
        // With n = 3 and premierRang = 5, ranks 5 and 6 are linked both ways, then 6 and 7. The
        // outer ends, before 5 and after 7, are not set here.
        if (i > 0) {
            bloc[i]->MetsPhrasePrec(bloc[i - 1].get());
            bloc[i - 1]->MetsPhraseSuiv(bloc[i].get());
        }
    }
    return bloc;
}

// The sentences waiting to come into the text, in order, with their results:
// the waiting table, or the run beside it while the table is empty, never
// both. Each entry of the run holds its node's sentence and that sentence's
// rank (as long as no rank moved since).
inline std::vector<std::pair<Phrase const *, DonneesPhrase const *>> EnAttente(ConteneurTexte const &c)
{
    // The pointers returned lead into the container's own entries and nothing is copied, so read
    // them before the container does further work.
    auto const &attente = c.donnees->attente;
    // A failed EXPECT does not stop the function: the test is marked as failed and both sources
    // are still listed, table first.
    EXPECT_TRUE(attente.phrasesAnalysees.empty() || attente.suite.empty()) << "a table and a run at once";
    std::vector<std::pair<Phrase const *, DonneesPhrase const *>> v;
    for (auto const &[phrase, donnees] : attente.phrasesAnalysees)
        v.emplace_back(phrase, &donnees);
    for (auto const &e : attente.suite) {
        // An entry names its sentence twice, beside the node and as the node's key; if they
        // differed, the result would be listed under the wrong sentence.
        EXPECT_EQ(e.phrase, e.noeud.key());
        v.emplace_back(e.phrase, &e.noeud.mapped());
    }
    return v;
}

inline std::vector<Phrase *> Pointeurs(std::vector<std::unique_ptr<PhraseTexte>> const &phrases)
{
    std::vector<Phrase *> pointeurs;
    for (auto const &p : phrases)
        pointeurs.push_back(p.get());
    return pointeurs;
}

// Notes the analysis and choice changes in the journal; version tells the
// results of one sentence apart.
class AnalyseNotee : public fixture::AnalyseNeutre {
public:
    explicit AnalyseNotee(Journal *journal = nullptr, int version = 0) : journal(journal), version(version) {}
    void ChangeAnalyse(int jeton, int noAnalyse) override
    {
        if (journal != nullptr)
            journal->push_back("analyse " + std::to_string(jeton) + "," + std::to_string(noAnalyse));
    }
    // The answer differs from the request: choice 2 on token 5 notes "choix 5,2" and returns 102.
    // A test can thus tell whether a caller used the returned choice or kept the one it asked for.
    int ChangeChoixAmbiguite(int jeton, int choix) override
    {
        if (journal != nullptr)
            journal->push_back("choix " + std::to_string(jeton) + "," + std::to_string(choix));
        return choix + 100;
    }

    Journal *journal;
    int version;
};

// What every recording fake writes: "<name>+" on an insertion, "<name>-" on a
// liberation, "<name>0" on a reset.
struct Enregistreur {
    // Each fake holds its own copy of this struct, but the copies made by one ConteneurNote share
    // its journal. Note follows the pointer without a check, so unlike in AnalyseNotee it must not
    // be null.
    Journal *journal;
    std::string nom;
    void Note(char const *suffixe) const { journal->push_back(nom + suffixe); }
};

// The overrides do not call their base, so the journal entry is their sole effect. A change of
// activation has its own suffixes: under the name dm it writes "dm!1" or "dm!0".
class DetectionsMultiplesNotees : public RegroupementDetectionsMultiples {
public:
    explicit DetectionsMultiplesNotees(Enregistreur e) : RegroupementDetectionsMultiples({}, {}, {}, 0), e(e) {}
    void InserePhrase(IterateurPhrases) override { e.Note("+"); }
    void LiberePhrase(IterateurPhrases) override { e.Note("-"); }
    void Raz() override { e.Note("0"); }
    void ChangeActivationEnvoiDetectionsPrismesMultiples(bool actif) override { e.Note(actif ? "!1" : "!0"); }
    Enregistreur e;
};

class IncoherencesNotees : public Incoherences {
public:
    explicit IncoherencesNotees(Enregistreur e) : e(e) {}
    // The deferred flag shows in the entry: under the name inc, an insertion reads "inc+" when
    // immediate and "inc+d" when deferred.
    void InserePhrase(IterateurPhrases, bool differe) override { e.Note(differe ? "+d" : "+"); }
    void LiberePhrase(IterateurPhrases, bool differe) override { e.Note(differe ? "-d" : "-"); }
    void Raz() override { e.Note("0"); }
    Enregistreur e;
};

class RepetitionsNotees : public AlgorithmeRepetitionIncremental {
public:
    RepetitionsNotees(ConteneurTexte *texte, Enregistreur e) : AlgorithmeRepetitionIncremental(texte), e(e) {}
    void InserePhrase(IterateurPhrases) override { e.Note("+"); }
    void LiberePhrase(IterateurPhrases) override { e.Note("-"); }
    void Raz() override { e.Note("0"); }
    Enregistreur e;
};

class RepetitionsPhrasesNotees : public AlgorithmeRepetitionPhraseIncremental {
public:
    RepetitionsPhrasesNotees(ConteneurTexte *texte, Enregistreur e) : AlgorithmeRepetitionPhraseIncremental(texte), e(e)
    {
    }
    void InserePhrase(IterateurPhrases) override { e.Note("+"); }
    void LiberePhrase(IterateurPhrases) override { e.Note("-"); }
    void Raz() override { e.Note("0"); }
    Enregistreur e;
};

class LourdeursNotees : public LourdeursParRepetition {
public:
    LourdeursNotees(ConteneurTexte *texte, Enregistreur e) : LourdeursParRepetition(texte), e(e) {}
    void InserePhrase(IterateurPhrases) override { e.Note("+"); }
    void LiberePhrase(IterateurPhrases) override { e.Note("-"); }
    void Raz() override { e.Note("0"); }
    Enregistreur e;
};

class VigimelNote : public VigimelIncremental {
public:
    explicit VigimelNote(Enregistreur e) : e(e) {}
    void InserePhrase(IterateurPhrases) override { e.Note("+"); }
    void LiberePhrase(IterateurPhrases) override { e.Note("-"); }
    void Raz() override { e.Note("0"); }
    Enregistreur e;
};

// One class serves several groupings of the container, which the journal tells apart by name
// alone, so each instance needs a distinct name.
class RegroupementNote : public RegroupementIncremental {
public:
    explicit RegroupementNote(Enregistreur e) : RegroupementIncremental({}, {}), e(e) {}
    void NouvellePhrase(Phrase) override { e.Note("+"); }
    void EffacePhrase(Phrase) override { e.Note("-"); }
    void Vider() override { e.Note("0"); }
    Enregistreur e;
};

class RechercheNotee : public RechercheLinguistiqueIncrementale {
public:
    explicit RechercheNotee(Enregistreur e) : RechercheLinguistiqueIncrementale({}), e(e) {}
    void InserePhrase(IterateurPhrases) override { e.Note("+"); }
    void LiberePhrase(IterateurPhrases) override { e.Note("-"); }
    void Raz() override { e.Note("0"); }
    Enregistreur e;
};

class PrismeLanguesNote : public RegroupementsPrismeLangues {
public:
    explicit PrismeLanguesNote(Enregistreur e) : RegroupementsPrismeLangues({}), e(e) {}
    void InserePhrase(Phrase) override { e.Note("+"); }
    void LiberePhrase(Phrase) override { e.Note("-"); }
    void Raz() override { e.Note("0"); }
    void ChangeActivationEnvoiDetectionsPrismesGlobales(bool actif) override { e.Note(actif ? "!1" : "!0"); }
    Enregistreur e;
};

class MotsPrismeNotes : public AccumulateurMotsPourPrismeMots {
public:
    explicit MotsPrismeNotes(Enregistreur e) : AccumulateurMotsPourPrismeMots({}, {}, {}, {}), e(e) {}
    void InserePhrase(IterateurPhrases) override { e.Note("+"); }
    void LiberePhrase(IterateurPhrases) override { e.Note("-"); }
    void Raz() override { e.Note("0"); }
    void ChangeActivationEnvoiDetectionsPrismesGlobales(bool actif) override { e.Note(actif ? "!1" : "!0"); }
    Enregistreur e;
};

// The iterators come by const reference because the base declares them so; override would reject
// the by-value form used in the other fakes.
class StatistiquesNotees : public AccumulateurStatistiquesTexte {
public:
    StatistiquesNotees(ContextePerso const &contexte, OptionsCalculsIncrementaux options, Enregistreur e)
        : AccumulateurStatistiquesTexte(contexte, options), e(e)
    {
    }
    void InserePhrase(IterateurPhrases const &) override { e.Note("+"); }
    void LiberePhrase(IterateurPhrases const &) override { e.Note("-"); }
    void Raz() override { e.Note("0"); }
    Enregistreur e;
};

// T is deduced from both arguments and must come out the same, which is why callers cast the new
// object to its base type. The member is taken by reference so that the container's own pointer
// changes. A null member is accepted, since deleting null does nothing.
template <typename T> void Remplace(T *&membre, T *nouveau)
{
    delete membre;
    membre = nouveau;
}

// A container whose every computation is a recording fake. Names in the
// journal: dm, inc, rep, repPh, vig, dial, l3, lourd, l2, l2z, reform, echec,
// vide, stats, mots, rech, prisme.
class ConteneurNote {
public:
    // The container is fully built before the body runs. The swap does not look at what the
    // options made it create, so a fake is installed even where the member was null.
    explicit ConteneurNote(OptionsCalculsIncrementaux options, bool avecSecondaireParZone = false)
        : conteneur(contexte, options)
    {
        ConteneurTexte &c = conteneur;
        // The fakes keep the address of this object's journal, and the callback below keeps this.
        // A ConteneurNote must therefore stay where it was built: a copy or a move would still
        // write to the old object.
        auto en = [this](char const *nom) { return Enregistreur{&journal, nom}; };
        Remplace(c.regroupementDetectionsMultiples,
                 static_cast<RegroupementDetectionsMultiples *>(new DetectionsMultiplesNotees(en("dm"))));
        Remplace(c.incoherences, static_cast<Incoherences *>(new IncoherencesNotees(en("inc"))));
        Remplace(c.algorithmeRepetitions,
                 static_cast<AlgorithmeRepetitionIncremental *>(new RepetitionsNotees(&c, en("rep"))));
        Remplace(c.algorithmeRepetitionPhrases,
                 static_cast<AlgorithmeRepetitionPhraseIncremental *>(new RepetitionsPhrasesNotees(&c, en("repPh"))));
        Remplace(c.vigimelIncremental, static_cast<VigimelIncremental *>(new VigimelNote(en("vig"))));
        Remplace(c.regroupementDialogues, static_cast<RegroupementIncremental *>(new RegroupementNote(en("dial"))));
        Remplace(c.regroupementLangue3, static_cast<RegroupementIncremental *>(new RegroupementNote(en("l3"))));
        Remplace(c.lourdeursParRepetition,
                 static_cast<LourdeursParRepetition *>(new LourdeursNotees(&c, en("lourd"))));
        Remplace(c.regroupementLangueSecondaire,
                 static_cast<RegroupementIncremental *>(new RegroupementNote(en("l2"))));
        // Without the flag this member stays as the container made it, and "l2z" never appears in
        // the journal.
        if (avecSecondaireParZone)
            Remplace(c.regroupementLangueSecondaireParZone,
                     static_cast<RegroupementIncremental *>(new RegroupementNote(en("l2z"))));
        Remplace(c.regroupementReformulees, static_cast<RegroupementIncremental *>(new RegroupementNote(en("reform"))));
        Remplace(c.regroupementReformulationsEchouees,
                 static_cast<RegroupementIncremental *>(new RegroupementNote(en("echec"))));
        Remplace(c.regroupementReformulationsVides,
                 static_cast<RegroupementIncremental *>(new RegroupementNote(en("vide"))));
        Remplace(c.accumulateurLisibilite,
                 static_cast<AccumulateurStatistiquesTexte *>(new StatistiquesNotees(contexte, options, en("stats"))));
        Remplace(c.accumulateurMotsPourPrismeMots,
                 static_cast<AccumulateurMotsPourPrismeMots *>(new MotsPrismeNotes(en("mots"))));
        Remplace(c.rechercheLinguistique,
                 static_cast<RechercheLinguistiqueIncrementale *>(new RechercheNotee(en("rech"))));
        Remplace(c.regroupementsPrismeLangues,
                 static_cast<RegroupementsPrismeLangues *>(new PrismeLanguesNote(en("prisme"))));
        // The rank is read during the call, so the iterator must still lead to a living sentence
        // then. Removing rank 4 writes "supprimee 4".
        c.callbackPhraseSupprimee = [this](IterateurPhrases const &it) {
            journal.push_back("supprimee " + std::to_string(it.DonnePhrase()->DonneRang()));
        };
    }

    // Cuts the sentences as a new text, delivers a result for each and takes
    // them all; the journal is then emptied.
    void Prends(std::vector<Phrase *> const &phrases)
    {
        conteneur.NouveauDecoupagePhrases({}, phrases, {}, {});
        for (Phrase *p : phrases)
            conteneur.NouvellePhraseAnalysee(p, std::make_shared<AnalyseNotee>(&journal));
        // The call does the work itself and is repeated until it returns false. Stopping earlier
        // would leave sentences waiting, and their insertions would later mix with the entries a
        // test wants to read.
        while (conteneur.EffectueTravailIncrementalSurUnePhrase({})) {
        }
        journal.clear();
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Declaration order counts: the context is built before the container that takes it, and
    // destruction runs in reverse, so the journal and the context outlive the container and its
    // fakes.
    Journal journal;
    ConteneurTexte conteneur;
};

} // namespace conteneurtest
