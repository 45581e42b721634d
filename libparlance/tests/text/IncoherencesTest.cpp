/*
 * Tests how differing spellings of a word are grouped, announced and unified across the sentences
 * of a text. Fake analyses report occurrences of variants; InserePhrase and LiberePhrase bring
 * them into and out of groups that share a key, and a group becomes an inconsistency once it holds
 * two variants. Callbacks write to a journal that the tests read and empty step by step, so the
 * order of announcements is checked too. A sentence must be in TexteEnMemoire before its
 * occurrences are made. Unification asks the analyses for the chosen spelling and returns text
 * replacements.
 */
#include "libparlance/results/Incoherences.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"

namespace {

using namespace correcteur::incremental;
using correcteur::analyse::Intervalle;

// A sentence with its rank, its text in the text processor, its zone and start.
class PhraseTexteur : public fixture::PhraseNeutre {
public:
    // The fields are assigned in the body since an initialiser list cannot set inherited members.
    // Zone and start matter to the unification tests, where replacements are given as positions in
    // the zone.
    PhraseTexteur(uint32_t rangOrigine, char16_t const *texte, int32_t zone = 0, int32_t debut = 0)
    {
        rangOrig = rangOrigine;
        texteTexteur = nbk::ChaineNAvecAttributs(nbk::ChaineN(texte));
        indexZone = zone;
        debutPhDsTexteur = debut;
    }
};

// Keys are ordered by id alone. With two objects of the same id neither precedes the other, so
// they count as equivalent, which lets different objects lead to the same group.
struct Cle : CleIncoherence {
    explicit Cle(int id) : id(id) {}
    bool Precede(CleIncoherence const &autre) const override { return id < static_cast<Cle const &>(autre).id; }
    int id;
};

// Ordered by rank; the name serves the journal. Two objects of equal rank are equivalent even at
// different addresses. The key is held by pointer, so it must outlive the variant.
struct Variante : VarianteIncoherence {
    Variante(Cle const &cle, int rang, std::string nom) : cle(&cle), rang(rang), nom(std::move(nom)) {}
    CleIncoherence const *DonneCle() const override { return cle; }
    bool Precede(VarianteIncoherence const &autre) const override
    {
        return rang < static_cast<Variante const &>(autre).rang;
    }
    Cle const *cle;
    int rang;
    std::string nom;
};

// An analysis with one token per display unit, the character interval of each
// unit, the incoherences it reports and the spellings of tokens per chosen
// variant (token -> text); form numbers are the token numbers unless given.
class AnalyseVariantes : public fixture::AnalyseNeutre {
public:
    void PourChaqueInfoMotArbreCourant(FonctionInfoMot const &) override {}
    UniChaine DonneGraphie(int) const override { return UniChaine(); }
    Intervalle<char> DonneIntervalleCaracteres(IterateurInfoMotsTexte const &) const override { return {}; }
    std::vector<int> const &DonneAffichesArbreCourant() const override { return affiches; }
    int DonneNbMots(int) const override { return 1; }
    // A word covers exactly one token, so its extent starts and ends there.
    void TrouveEtendueJetonMot(int jeton, int, int &debut, int &fin) const override { debut = fin = jeton; }
    IterateurInfoMotsTexte DonneSuivant(IterateurInfoMotsTexte const &it) const override { return it; }
    IterateurInfoMotsTexte DonnePrecedent(IterateurInfoMotsTexte const &it) const override { return it; }
    std::vector<TypeIncoherence> DonneIncoherencesArbreCourant() const override { return incoherences; }
    int DonneNoGraphieCourante(int jeton) const override { return jeton; }
    // By default the initial form equals the current one. A token in initialesChangees gets -1,
    // which no token number equals, so its form no longer counts as the initial one.
    int DonneNoGraphieInitiale(int jeton) const override { return initialesChangees.contains(jeton) ? -1 : jeton; }
    Intervalle<char> DonneIntervalleCaracteres(IterateurAffichesTexte const &it) const override
    {
        // Throws for a unit without an interval, so a wrong unit number in a test shows up at
        // once.
        return intervalles.at(it.DonneIndexAffiche());
    }
    // Records the request before looking anything up, so that refused requests are counted too.
    // The spelling is found by chosen variant and token; without an entry the method returns false
    // and leaves graphie untouched.
    bool DonneGraphiePourVariante(int jeton, int noGraphie, uint64_t donnees, VarianteIncoherence const *variante,
                                  VarianteIncoherence const *choisie, nbk::ChaineN const &texteActuel,
                                  bool formeEstInitiale, nbk::ChaineN &graphie) const override
    {
        appels.push_back({jeton, noGraphie, donnees, variante, choisie, texteActuel, formeEstInitiale});
        auto const it = graphies.find({choisie, jeton});
        if (it == graphies.end())
            return false;
        graphie = nbk::ChaineN(it->second.c_str());
        return true;
    }

    struct Appel {
        int jeton;
        int noGraphie;
        uint64_t donnees;
        VarianteIncoherence const *variante;
        VarianteIncoherence const *choisie;
        nbk::ChaineN texteActuel;
        bool formeEstInitiale;
    };

    std::vector<int> affiches;
    std::vector<Intervalle<char>> intervalles;
    std::vector<TypeIncoherence> incoherences;
    std::map<std::pair<VarianteIncoherence const *, int>, std::u16string> graphies;
    std::set<int> initialesChangees;
    // Mutable because the requests are recorded from a const method.
    mutable std::vector<Appel> appels;
};

class TexteEnMemoire : public ConteneurTexte {
public:
    TablePhrases const &DonneTablePhrases() const override { return phrases; }
    bool EstPhraseVisible(Phrase const &) const override { return true; }

    // Words separated by one space, one display unit each, their intervals in
    // the zone as a real analysis gives them; returns the analysis.
    AnalyseVariantes &Ajoute(PhraseTexteur &phrase, std::vector<int> longueursMots)
    {
        // Intervals run from the first character to one past the last, and the next word begins
        // one space further. For p1, which starts at 0 with lengths 3, 4, 3, they are 0 to 3, 4 to
        // 8 and 9 to 12.
        auto analyse = std::make_shared<AnalyseVariantes>();
        int32_t debut = phrase.DonneDebutPhDsTexteur();
        for (std::size_t i = 0; i < longueursMots.size(); ++i) {
            // Unit i stands for token i, which is why the tests can use a unit's number as the
            // token in graphies.
            analyse->affiches.push_back(static_cast<int>(i));
            analyse->intervalles.push_back({debut, debut + longueursMots[i]});
            debut += longueursMots[i] + 1;
        }
        // Taken before the move, which empties the local pointer. The object lives on in the
        // table, so the reference stays valid as long as the entry keeps it.
        AnalyseVariantes &retour = *analyse;
        phrases[&phrase] = DonneesPhrase{std::move(analyse), 0};
        return retour;
    }
    AnalyseVariantes &Analyse(PhraseTexteur const &phrase)
    {
        // The cast holds because Ajoute stores an AnalyseVariantes; at throws for a sentence that
        // was not added.
        return static_cast<AnalyseVariantes &>(*phrases.at(&phrase).analyse);
    }
    // Occurrences are made once their sentence is in the text.
    IterateurPhrases It(PhraseTexteur const &phrase) const { return DonneIterateurPhrases(&phrase); }
    OccurrenceIncoherence Occ(PhraseTexteur const &phrase, uint64_t affiche, Variante const &v,
                              uint64_t donnees = 0) const
    {
        return OccurrenceIncoherence{IterateurAffichesTexte(It(phrase), affiche), &v, donnees};
    }

    TablePhrases phrases;
};

// Writes every callback into a journal: "V+ name", "V- name", "O+ name rank:display",
// "O- ...", "Fin".
class Journal {
public:
    Incoherences::FabriqueRappels Fabrique()
    {
        // The callbacks capture the journal's address, so it has to stay in place and outlive the
        // groups that hold them. The fixture ensures this by declaring journal before
        // incoherences.
        return [this](GroupeIncoherences const &) {
            // Counts how often callbacks are made, so a test can tell a new inconsistency from one
            // that goes on.
            ++nbFabrications;
            RappelsIncoherence r;
            r.varianteAjoutee = [this](TypeIncoherence const &t) { lignes.push_back("V+ " + Nom(t)); };
            r.varianteRetiree = [this](TypeIncoherence const &t) { lignes.push_back("V- " + Nom(t)); };
            r.occurrenceAjoutee = [this](TypeIncoherence const &t, OccurrenceIncoherence const &o) {
                lignes.push_back("O+ " + Nom(t) + " " + Place(o));
            };
            r.occurrenceRetiree = [this](TypeIncoherence const &t, OccurrenceIncoherence const &o) {
                lignes.push_back("O- " + Nom(t) + " " + Place(o));
            };
            r.finIncoherence = [this] { lignes.push_back("Fin"); };
            return r;
        };
    }
    // Returns the lines and leaves the journal empty, so that the next check sees just what
    // happened since this one.
    std::vector<std::string> Prends() { return std::exchange(lignes, {}); }

    std::vector<std::string> lignes;
    int nbFabrications = 0;

private:
    static std::string Nom(TypeIncoherence const &t) { return static_cast<Variante const *>(t.variante)->nom; }
    static std::string Place(OccurrenceIncoherence const &o)
    {
        // Gives the sentence's rank and the unit, so unit 4 of p2 reads 2:4.
        return std::to_string(o.position.DonneIterateurPhrases().DonnePhrase()->DonneRangOrig()) + ":" +
               std::to_string(o.position.DonneIndexAffiche());
    }
};

using Lignes = std::vector<std::string>;

// Three spellings of one word (in one array, so that their addresses, the order
// of a group's variants, follow their names), and a word of its own.
struct IncoherencesTest : ::testing::Test {
    // The factory is set before a sentence is inserted, since callbacks are asked for when a group
    // becomes an inconsistency.
    IncoherencesTest() { incoherences.MetsFabriqueRappels(journal.Fabrique()); }

    Cle cleClef{1};
    Cle cleAutre{2};
    Variante variantes[3] = {{cleClef, 1, "clef"}, {cleClef, 2, "cle"}, {cleClef, 3, "clé"}};
    Variante &clef = variantes[0];
    Variante &cle = variantes[1];
    Variante &cleAccent = variantes[2];
    // Its other key puts this word in a group of its own, where a single variant must stay silent.
    Variante autreMot{cleAutre, 1, "autre"};

    PhraseTexteur p1{1, u"Une clef ici"};
    PhraseTexteur p2{2, u"La cle et la cle"};
    PhraseTexteur p3{3, u"Une clé ici"};
    TexteEnMemoire texte;
    Journal journal;
    Incoherences incoherences;

    // Dereferences the result without a check, so call it once a sentence with this key has been
    // inserted. The group is looked up anew at each call.
    GroupeIncoherences &Groupe() { return *incoherences.DonneGroupe(&cleClef); }

    // The common start: "clef" at unit 1 of p1, "cle" at unit 1 of p2.
    AnalyseVariantes &ClefDansP1()
    {
        // Puts the analysis in the text without inserting the sentence; the test decides when
        // InserePhrase sees it.
        AnalyseVariantes &a = texte.Ajoute(p1, {3, 4, 3});
        a.incoherences = {{&clef, {texte.Occ(p1, 1, clef)}}};
        return a;
    }
    AnalyseVariantes &ClefDansP1EtCleDansP2()
    {
        AnalyseVariantes &a = ClefDansP1();
        // The lengths put "cle" at units 1 and 4, that is at 3 to 6 and 13 to 16.
        texte.Ajoute(p2, {2, 3, 2, 2, 3});
        texte.Analyse(p2).incoherences = {{&cle, {texte.Occ(p2, 1, cle)}}};
        return a;
    }
    // Both in the text, an inconsistency already announced; p1's analysis.
    AnalyseVariantes &ClefEtCleInserees()
    {
        AnalyseVariantes &a = ClefDansP1EtCleDansP2();
        incoherences.InserePhrase(texte.It(p1), false);
        incoherences.InserePhrase(texte.It(p2), false);
        // Drops the announcements of the set-up, so that a test's first check starts from an empty
        // journal.
        journal.Prends();
        return a;
    }
};

TEST_F(IncoherencesTest, UneSecondeFormeFaitDuGroupeUneIncoherenceEtAnnonceTout)
{
    ClefDansP1();
    texte.Ajoute(p2, {2, 3, 2, 2, 3});
    // Reported as unit 4 then unit 1, while both the journal and the stored list must give 1
    // before 4.
    texte.Analyse(p2).incoherences = {{&cle, {texte.Occ(p2, 4, cle), texte.Occ(p2, 1, cle)}}};

    incoherences.InserePhrase(texte.It(p1), false);
    EXPECT_EQ(journal.Prends(), Lignes{}) << "one variant is no inconsistency";
    EXPECT_EQ(journal.nbFabrications, 0);

    incoherences.InserePhrase(texte.It(p2), false);
    // The second variant turns the group into an inconsistency, so "clef", recorded silently
    // before, is announced now too, ahead of "cle".
    EXPECT_EQ(journal.Prends(), (Lignes{"V+ clef", "O+ clef 1:1", "V+ cle", "O+ cle 2:1", "O+ cle 2:4"}));
    EXPECT_EQ(journal.nbFabrications, 1);
    ASSERT_EQ(Groupe().NbVariantes(), 2u);
    auto const &occurrences = Groupe().variantes.at(&cle).occurrences;
    ASSERT_EQ(occurrences.size(), 2u);
    EXPECT_TRUE(occurrences[0] < occurrences[1]) << "a variant's occurrences are kept in text order";
}

TEST_F(IncoherencesTest, UneTroisiemeFormeEtSesOccurrencesSontAnnonceesSeules)
{
    ClefDansP1EtCleDansP2();
    texte.Ajoute(p3, {3, 3, 3});
    texte.Analyse(p3).incoherences = {{&cleAccent, {texte.Occ(p3, 1, cleAccent)}}};
    incoherences.InserePhrase(texte.It(p1), false);
    incoherences.InserePhrase(texte.It(p2), false);
    journal.Prends();

    incoherences.InserePhrase(texte.It(p3), false);
    EXPECT_EQ(journal.Prends(), (Lignes{"V+ clé", "O+ clé 3:1"}));

    incoherences.LiberePhrase(texte.It(p3), false);
    // The release of a variant's last occurrence is told as the removal of the variant alone, with
    // no O- line.
    EXPECT_EQ(journal.Prends(), (Lignes{"V- clé"})) << "three variants down to two: still an inconsistency";
    EXPECT_EQ(Groupe().NbVariantes(), 2u);
    EXPECT_TRUE(Groupe().rappels.finIncoherence);
}

TEST_F(IncoherencesTest, LaLiberationDUneFormeMetFinALIncoherenceEtRetireLesRappels)
{
    ClefDansP1();
    texte.Ajoute(p2, {2, 3, 2, 2, 3});
    texte.Analyse(p2).incoherences = {{&cle, {texte.Occ(p2, 1, cle), texte.Occ(p2, 4, cle)}}};
    incoherences.InserePhrase(texte.It(p1), false);
    incoherences.InserePhrase(texte.It(p2), false);
    journal.Prends();

    incoherences.LiberePhrase(texte.It(p1), false);
    // Dropping to one variant ends the inconsistency, and Fin stands in place of a V- line for
    // "clef".
    EXPECT_EQ(journal.Prends(), (Lignes{"Fin"}));
    ASSERT_EQ(Groupe().NbVariantes(), 1u);
    EXPECT_FALSE(Groupe().rappels.varianteAjoutee);
    EXPECT_FALSE(Groupe().rappels.occurrenceAjoutee);
    EXPECT_FALSE(Groupe().rappels.occurrenceRetiree);
    EXPECT_FALSE(Groupe().rappels.varianteRetiree);
    EXPECT_FALSE(Groupe().rappels.finIncoherence);

    // The new callbacks know nothing of the group, so everything is announced from the start,
    // "cle" included although it never left.
    incoherences.InserePhrase(texte.It(p1), false);
    EXPECT_EQ(journal.Prends(), (Lignes{"V+ clef", "O+ clef 1:1", "V+ cle", "O+ cle 2:1", "O+ cle 2:4"}))
        << "an inconsistency again gets its callbacks again";
    EXPECT_EQ(journal.nbFabrications, 2);
}

TEST_F(IncoherencesTest, UneOccurrenceDePlusOuDeMoinsDUneFormePresente)
{
    ClefDansP1EtCleDansP2();
    texte.Ajoute(p3, {3, 4, 3});
    texte.Analyse(p3).incoherences = {{&clef, {texte.Occ(p3, 1, clef), texte.Occ(p3, 1, clef)}}};
    incoherences.InserePhrase(texte.It(p1), false);
    incoherences.InserePhrase(texte.It(p2), false);
    journal.Prends();

    incoherences.InserePhrase(texte.It(p3), false);
    EXPECT_EQ(journal.Prends(), (Lignes{"O+ clef 3:1"})) << "a duplicate occurrence is recorded once";
    incoherences.InserePhrase(texte.It(p3), false);
    EXPECT_EQ(journal.Prends(), Lignes{}) << "an occurrence already there is not announced again";

    // p3 was inserted twice, yet one release removes its occurrence: insertions are not counted.
    // The occurrence from p1 remains.
    incoherences.LiberePhrase(texte.It(p3), false);
    EXPECT_EQ(journal.Prends(), (Lignes{"O- clef 3:1"}));
    EXPECT_EQ(Groupe().variantes.at(&clef).occurrences.size(), 1u);
}

TEST_F(IncoherencesTest, LaLiberationDiffereeSuivieDeLaMemePhraseNAppelleRien)
{
    ClefEtCleInserees();

    // The second argument defers the release: the occurrences stay in the group as pending until
    // the sentence comes back. Since the insertion brings the same occurrence again, the pending
    // release is cancelled and no callback runs.
    incoherences.LiberePhrase(texte.It(p1), true);
    EXPECT_TRUE(incoherences.ADesIncoherencesEnAttente());
    EXPECT_EQ(Groupe().NbVariantes(), 2u) << "nothing is removed yet";
    incoherences.InserePhrase(texte.It(p1), true);
    EXPECT_EQ(journal.Prends(), Lignes{});
    EXPECT_FALSE(incoherences.ADesIncoherencesEnAttente());
    EXPECT_EQ(Groupe().NbVariantes(), 2u);
}

TEST_F(IncoherencesTest, LaReanalyseDiffereeNAppliqueQueLesChangements)
{
    // Four units instead of p1's usual three, so that the re-analysis can report an occurrence at
    // unit 3.
    AnalyseVariantes &analyse1 = texte.Ajoute(p1, {3, 4, 3, 4});
    analyse1.incoherences = {{&clef, {texte.Occ(p1, 1, clef)}}};
    texte.Ajoute(p2, {2, 3, 2, 2, 3});
    texte.Analyse(p2).incoherences = {{&cle, {texte.Occ(p2, 1, cle)}}};
    incoherences.InserePhrase(texte.It(p1), false);
    incoherences.InserePhrase(texte.It(p2), false);
    journal.Prends();

    incoherences.LiberePhrase(texte.It(p1), true);
    // The re-analysis keeps the first occurrence, adds one of another spelling
    // and one of another word.
    analyse1.incoherences = {{&clef, {texte.Occ(p1, 1, clef)}},
                             {&cleAccent, {texte.Occ(p1, 3, cleAccent)}},
                             {&autreMot, {texte.Occ(p1, 0, autreMot)}}};
    // The analysis's list was replaced after the release, so the comparison rests on what was
    // pending. "clef" at 1 is in both and stays silent, "clé" at 3 is new, and "autre" opens a
    // group with one variant, which is not announced.
    incoherences.InserePhrase(texte.It(p1), true);
    EXPECT_EQ(journal.Prends(), (Lignes{"V+ clé", "O+ clé 1:3"}));

    incoherences.LiberePhrase(texte.It(p1), true);
    analyse1.incoherences = {{&cleAccent, {texte.Occ(p1, 3, cleAccent)}}};
    // Now "clef" and "autre" are gone and "clé" is unchanged. Removing "clef" leaves "cle" and
    // "clé", so the inconsistency goes on with a V- line and no Fin.
    incoherences.InserePhrase(texte.It(p1), true);
    EXPECT_EQ(journal.Prends(), (Lignes{"V- clef"}));
    EXPECT_EQ(Groupe().NbVariantes(), 2u);
    ASSERT_NE(incoherences.DonneGroupe(&cleAutre), nullptr);
    EXPECT_EQ(incoherences.DonneGroupe(&cleAutre)->NbVariantes(), 0u)
        << "a group whose variants are all gone stays, empty, until Raz";
}

TEST_F(IncoherencesTest, UneVarianteEquivalenteNEstPasRetireePuisRemise)
{
    // The re-analysis gives an equal occurrence through another object of an
    // equivalent variant (same rank): nothing changed for the groups.
    Variante clefBis{cleClef, 1, "clef"};
    AnalyseVariantes &analyse1 = ClefEtCleInserees();

    incoherences.LiberePhrase(texte.It(p1), true);
    // clefBis has another address but the rank of clef. A comparison by pointer would take this
    // for a removal and an addition.
    analyse1.incoherences = {{&clefBis, {texte.Occ(p1, 1, clefBis)}}};
    incoherences.InserePhrase(texte.It(p1), true);
    EXPECT_EQ(journal.Prends(), Lignes{});
}

TEST_F(IncoherencesTest, DesClesEquivalentesDObjetsDifferentsPartagentLeGroupe)
{
    // Equal ids make the keys equivalent, so cleBis must join the group that "clef" opened, where
    // its rank 2 makes it a second variant.
    Cle cleClefBis{1};
    Variante cleBis{cleClefBis, 2, "cle"};
    ClefDansP1();
    texte.Ajoute(p2, {2, 3, 2, 2, 3});
    texte.Analyse(p2).incoherences = {{&cleBis, {texte.Occ(p2, 1, cleBis)}}};
    incoherences.InserePhrase(texte.It(p1), false);
    incoherences.InserePhrase(texte.It(p2), false);
    EXPECT_EQ(incoherences.DonneGroupes().size(), 1u);
    EXPECT_EQ(Groupe().NbVariantes(), 2u);

    incoherences.LiberePhrase(texte.It(p2), false);
    EXPECT_EQ(Groupe().NbVariantes(), 1u) << "the release finds the group by an equivalent key as well";
}

TEST_F(IncoherencesTest, CeQuiNEstPasEnregistreEstIgnoreALaLiberation)
{
    ClefDansP1();
    texte.Ajoute(p2, {2, 3, 2, 2, 3});
    texte.Analyse(p2).incoherences = {{&cle, {texte.Occ(p2, 1, cle)}},
                                                      {&autreMot, {texte.Occ(p2, 0, autreMot)}}};
    incoherences.InserePhrase(texte.It(p1), false);
    // p2 was never inserted. Its "cle" belongs to a group that exists but does not hold that
    // variant, and its "autre" to no group at all. The release must neither remove anything nor
    // create the missing group.
    incoherences.LiberePhrase(texte.It(p2), false);
    EXPECT_EQ(journal.Prends(), Lignes{});
    EXPECT_EQ(Groupe().NbVariantes(), 1u);
    EXPECT_EQ(incoherences.DonneGroupe(&cleAutre), nullptr);

    // The sentence stays in the table but has no list of occurrences to read any more, so what was
    // recorded for p1 remains in the group.
    texte.phrases[&p1].analyse = nullptr;
    incoherences.LiberePhrase(texte.It(p1), false);
    EXPECT_EQ(Groupe().NbVariantes(), 1u) << "a sentence without analysis has nothing to release";
}

TEST_F(IncoherencesTest, UnGroupeVideReprendUneVarianteSansRappel)
{
    ClefDansP1EtCleDansP2();
    incoherences.InserePhrase(texte.It(p1), false);
    // The sole variant goes and the group stays with none. It was no inconsistency, so there is no
    // Fin either.
    incoherences.LiberePhrase(texte.It(p1), false);
    ASSERT_EQ(Groupe().NbVariantes(), 0u);

    incoherences.InserePhrase(texte.It(p2), false);
    EXPECT_EQ(journal.Prends(), Lignes{});
    EXPECT_EQ(Groupe().NbVariantes(), 1u);
    incoherences.InserePhrase(texte.It(p1), false);
    // "cle" came in first here, yet "clef" is announced first: the order is that of the variants
    // in the group, not that of insertion.
    EXPECT_EQ(journal.Prends(), (Lignes{"V+ clef", "O+ clef 1:1", "V+ cle", "O+ cle 2:1"}));
}

TEST_F(IncoherencesTest, RazVideToutSansRappel)
{
    ClefDansP1EtCleDansP2();
    incoherences.InserePhrase(texte.It(p1), false);
    incoherences.InserePhrase(texte.It(p2), false);
    // Leaves a deferred release pending, to show that Raz drops it together with the groups.
    incoherences.LiberePhrase(texte.It(p2), true);
    journal.Prends();

    incoherences.Raz();
    EXPECT_EQ(journal.Prends(), Lignes{});
    EXPECT_TRUE(incoherences.DonneGroupes().empty());
    EXPECT_FALSE(incoherences.ADesIncoherencesEnAttente());
}

TEST_F(IncoherencesTest, SansFabriqueLesGroupesNOntPasDeRappels)
{
    // A separate object that gets no factory, unlike the fixture's. It goes through the start and
    // the end of an inconsistency, which must both work with empty callbacks.
    Incoherences sansRappels;
    ClefDansP1EtCleDansP2();
    sansRappels.InserePhrase(texte.It(p1), false);
    sansRappels.InserePhrase(texte.It(p2), false);
    sansRappels.LiberePhrase(texte.It(p1), false);
    EXPECT_EQ(sansRappels.DonneGroupe(&cleClef)->NbVariantes(), 1u);
    EXPECT_EQ(journal.nbFabrications, 0);
}

TEST_F(IncoherencesTest, UnGroupeUnifieGardeSesVariantesVidees)
{
    ClefEtCleInserees();

    // graphies is empty, so the analysis has no spelling to offer, and the group is marked as
    // unified all the same.
    incoherences.UnifierAvecVariante(Groupe(), Groupe().variantes.at(&cle));
    EXPECT_TRUE(Groupe().unifie);
    incoherences.LiberePhrase(texte.It(p1), false);
    // In a group that is not unified, this release would remove "clef" and end the inconsistency
    // with Fin. Here the occurrence alone goes.
    EXPECT_EQ(journal.Prends(), (Lignes{"O- clef 1:1"}));
    ASSERT_EQ(Groupe().NbVariantes(), 2u) << "the emptied variant stays";
    EXPECT_TRUE(Groupe().variantes.at(&clef).occurrences.empty());

    incoherences.InserePhrase(texte.It(p1), false);
    EXPECT_EQ(journal.Prends(), (Lignes{"O+ clef 1:1"})) << "an emptied variant takes occurrences again";
}

// Unification: one text of three sentences, the chosen spelling "cle".
struct UnificationIncoherences : IncoherencesTest {
    // Mind the order of the last two arguments: the new text comes before the text it replaces.
    RemplacementTexte R(int zone, int debut, int lg, char16_t const *nouveau, char16_t const *remplace)
    {
        return RemplacementTexte{zone, debut, lg, nbk::ChaineN(nouveau), nbk::ChaineN(remplace)};
    }
};

TEST_F(UnificationIncoherences, UnRemplacementParOccurrenceDesAutresFormesEnOrdreDuTexte)
{
    PhraseTexteur q1{1, u"Une clef, une clé.", 2, 100};
    PhraseTexteur q2{2, u"La cle ici", 2, 119};
    PhraseTexteur q3{3, u"Sans clef", 3, 0};
    // With start 100 and lengths 3, 5, 3, 4 the units begin at 100, 104, 110 and 114, so "clef,"
    // covers 104 to 109 and "clé." 114 to 118. The replacements expected below use these starts
    // with lengths 5 and 4.
    AnalyseVariantes &a1 = texte.Ajoute(q1, {3, 5, 3, 4});
    AnalyseVariantes &a2 = texte.Ajoute(q2, {2, 3, 3});
    AnalyseVariantes &a3 = texte.Ajoute(q3, {4, 4});
    a1.incoherences = {{&clef, {texte.Occ(q1, 1, clef, 7)}}, {&cleAccent, {texte.Occ(q1, 3, cleAccent)}}};
    a2.incoherences = {{&cle, {texte.Occ(q2, 1, cle)}}};
    a3.incoherences = {{&clef, {texte.Occ(q3, 1, clef)}}};
    // Each spelling of the chosen variant, by token; "clef," keeps its comma.
    a1.graphies[{&cle, 1}] = u"cle,";
    a1.graphies[{&cle, 3}] = u"cle.";
    a3.graphies[{&cle, 1}] = u"cle";
    // Makes the initial form of token 1 differ from its current one, for the formeEstInitiale
    // check at the end.
    a3.initialesChangees.insert(1);
    // Inserted as third, first, second, while the replacements must come out in text order.
    for (PhraseTexteur *q : {&q3, &q1, &q2})
        incoherences.InserePhrase(texte.It(*q), false);

    // The chosen variant is given by the analysis's own entry instead of the group's, and is still
    // recognised: no replacement touches q2.
    std::vector<RemplacementTexte> const r = incoherences.UnifierAvecVariante(Groupe(), a2.incoherences[0]);
    EXPECT_EQ(r, (std::vector<RemplacementTexte>{R(2, 104, 5, u"cle,", u"clef,"), R(2, 114, 4, u"cle.", u"clé."),
                                                 R(3, 5, 4, u"cle", u"clef")}));
    ASSERT_EQ(a1.appels.size(), 2u);
    EXPECT_EQ(a1.appels[0].donnees, 7u) << "the analysis gets back its own data";
    EXPECT_EQ(a1.appels[0].variante, &clef);
    EXPECT_EQ(a1.appels[0].choisie, &cle);
    EXPECT_TRUE(a1.appels[0].formeEstInitiale);
    ASSERT_EQ(a3.appels.size(), 1u);
    EXPECT_FALSE(a3.appels[0].formeEstInitiale);
    EXPECT_TRUE(a2.appels.empty()) << "the chosen variant's own occurrences stay";
}

TEST_F(UnificationIncoherences, SansGraphieOuSansChangementPasDeRemplacement)
{
    PhraseTexteur q1{1, u"Une clef et une clé ici"};
    AnalyseVariantes &a1 = texte.Ajoute(q1, {3, 4, 2, 3, 3, 3});
    // Two ways to get no replacement: unit 1 has no entry in graphies, so the analysis returns
    // false, and unit 4, at 16 to 19, is given the text that already stands there.
    a1.incoherences = {{&clef, {texte.Occ(q1, 1, clef)}}, {&cleAccent, {texte.Occ(q1, 4, cleAccent)}}};
    a1.graphies[{&cle, 4}] = u"clé"; // the same text as now
    incoherences.InserePhrase(texte.It(q1), false);
    texte.Ajoute(p2, {2, 3, 2, 2, 3});
    texte.Analyse(p2).incoherences = {{&cle, {texte.Occ(p2, 1, cle)}}};
    incoherences.InserePhrase(texte.It(p2), false);

    EXPECT_TRUE(incoherences.UnifierAvecVariante(Groupe(), Groupe().variantes.at(&cle)).empty());
    // Both occurrences were asked about, so the empty result comes from the answers and not from
    // occurrences left out.
    EXPECT_EQ(a1.appels.size(), 2u);
}

// The final period of a sentence when the spellings differ in carrying one.
struct CasPoint {
    // Also becomes the name of the generated test, so it must be unique and made of letters,
    // digits and underscores.
    char const *nom;
    char16_t const *texte;      // the sentence; its words are separated by one space
    std::vector<int> longueurs; // of its display units
    uint64_t affiche;           // the occurrence's unit
    char16_t const *graphie;    // the chosen spelling of that unit
    char16_t const *attendu;
};

// WithParamInterface adds GetParam without a second ::testing::Test base, since the unification
// fixture already brings one.
class PointFinalIncoherences : public UnificationIncoherences, public ::testing::WithParamInterface<CasPoint> {};

// A last unit that loses its period gets it back if the sentence starts with a capital: "etc."
// replaced by "et cetera" gives "et cetera." after "Voir" but stays bare after "voir". A spelling
// with a period loses it when the final period follows as its own unit, so "etc." becomes "etc";
// it keeps it before "!" or further from the end.
TEST_P(PointFinalIncoherences, UneSeulePeriodeFinale)
{
    CasPoint const &c = GetParam();
    PhraseTexteur q1{1, c.texte};
    AnalyseVariantes &a1 = texte.Ajoute(q1, c.longueurs);
    a1.incoherences = {{&clef, {texte.Occ(q1, c.affiche, clef)}}};
    a1.graphies[{&cle, static_cast<int>(c.affiche)}] = c.graphie;
    // p2 brings the chosen variant. Its own occurrence is left alone, so the single replacement
    // checked below is that of q1.
    texte.Ajoute(p2, {2, 3, 2, 2, 3});
    texte.Analyse(p2).incoherences = {{&cle, {texte.Occ(p2, 1, cle)}}};
    incoherences.InserePhrase(texte.It(q1), false);
    incoherences.InserePhrase(texte.It(p2), false);

    std::vector<RemplacementTexte> const r = incoherences.UnifierAvecVariante(Groupe(), Groupe().variantes.at(&cle));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].nouveauTexte, nbk::ChaineN(c.attendu));
}

// "Voir etc." with "etc." as the last unit; "Voir et cetera ." with the period as
// a unit of its own (the lengths place the units, the text is what is cut).
INSTANTIATE_TEST_SUITE_P(
    Cas, PointFinalIncoherences,
    ::testing::Values(
        CasPoint{"DernierMotPerdantSonPointLeGarde", u"Voir etc.", {4, 4}, 1, u"et cetera", u"et cetera."},
        CasPoint{"PhraseSansMajusculeNonCompletee", u"voir etc.", {4, 4}, 1, u"et cetera", u"et cetera"},
        CasPoint{"DernierMotDejaPointeInchange", u"Voir etc.", {4, 4}, 1, u"etcetera.", u"etcetera."},
        CasPoint{"AvantLePointFinalLePointDeLaGraphieSEnVa", u"Voir cetera .", {4, 6, 1}, 1, u"etc.", u"etc"},
        CasPoint{"AvantUnPointDExclamationLaGraphieGardeSonPoint", u"Voir cetera !", {4, 6, 1}, 1, u"etc.",
                 u"etc."},
        CasPoint{"LoinDeLaFinRienNeChange", u"Voir cetera et moi.", {4, 6, 2, 4}, 1, u"etc.", u"etc."}),
    [](auto const &i) { return std::string(i.param.nom); });

} // namespace
