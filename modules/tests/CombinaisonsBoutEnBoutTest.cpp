// The combinations of the real modules, staged from Debian's documents: real
// words found through the engine's search have combinations grouped by relation,
// with their texts, strengths, citations and sources, and a lexical field of the
// words that keep them company; look-ups of both languages on several threads
// agree with one thread's.

#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libparlance/combinations/ChLex.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace boutenbout {
namespace {

std::string U8Combi(UniChaine const &u)
{
    return u.DonneUTF8().get();
}

class CombinaisonsBoutEnBout : public BoutEnBoutAvecInterface {
protected:
    // Returns a pointer that the tests never delete and check for null before use.
    static CtrlCombi const *Ctrl(eLangue langue) { return DonneModuleDeLangue(langue)->DonneCtrlCombi(); }

    // The texts of a word's combinations on its page (the interface resolves the
    // other words).
    static std::set<std::string> Textes(InterfaceRovavoImpl &interface, CtrlCombi const &ctrl,
                                        InterfaceRovavo_MotResultat const &mot)
    {
        // A set drops the repeats of a text found in several groups and fixes the order, so two
        // look-ups can be compared with a plain equality.
        std::set<std::string> textes;
        // The page is built on the interface passed in, which lets each thread use its own while
        // sharing the controller.
        ResultatsCombisImpl page(interface, mot, ctrl);
        for (SensCombiAffiche *sens : page.DonneSens())
            for (GroupeCombiAffiche *groupe : sens->DonneGroupes())
                for (CombiAffichee *c : groupe->DonneCombis()) {
                    // The text comes with the tags <v> and </v>, which are removed so that it can
                    // be compared with plain words. The inner loop erases one occurrence per turn
                    // until none is left: "<v>fichier</v> de configuration" becomes "fichier de
                    // configuration".
                    std::string t = U8Combi(c->DonneTexteCombi(&mot));
                    for (char const *balise : {"<v>", "</v>"})
                        for (size_t p; (p = t.find(balise)) != std::string::npos;)
                            t.erase(p, std::string(balise).size());
                    textes.insert(t);
                }
        return textes;
    }
};

TEST_F(CombinaisonsBoutEnBout, LesMotsCourantsOntDesCombinaisons)
{
    // The word looked up need not come first in the expected text: "line" must lead to "command
    // line".
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *attendue;
    };
    for (Cas const &c : {Cas{u"fichier", eLangue::Francais, "fichier de configuration"},
                         Cas{u"ligne", eLangue::Francais, "ligne de commande"},
                         Cas{u"package", eLangue::Anglais, "package manager"},
                         Cas{u"line", eLangue::Anglais, "command line"}}) {
        SCOPED_TRACE(U8Combi(UniChaine(c.mot)));
        CtrlCombi const *ctrl = Ctrl(c.langue);
        ASSERT_NE(ctrl, nullptr);
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot, c.langue, "nom");
        ASSERT_NE(mot, nullptr);
        // Starting from -1 makes the check on total fail if the call leaves it unwritten.
        int32_t total = -1;
        EXPECT_GT(ctrl->DonneNbCombis(mot.get(), false, &total), 0);
        EXPECT_GT(total, 0);
        // No source marks offensive words: the filtered count is the same.
        EXPECT_EQ(ctrl->DonneNbCombis(mot.get(), true, nullptr), total);
        std::set<std::string> const textes = Textes(*interface, *ctrl, *mot);
        // The test for an empty set comes first because begin() of an empty set must not be
        // dereferenced.
        EXPECT_TRUE(textes.count(c.attendue)) << "among " << textes.size() << " combinations, such as "
                                              << (textes.empty() ? std::string() : *textes.begin());
    }
}

TEST_F(CombinaisonsBoutEnBout, LaPageGroupeParRelationAvecForcesEtCitations)
{
    CtrlCombi const *ctrl = Ctrl(eLangue::Francais);
    ASSERT_NE(ctrl, nullptr);
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"fichier", eLangue::Francais, "nom");
    ASSERT_NE(mot, nullptr);
    ResultatsCombisImpl page(*interface, *mot, *ctrl);
    ASSERT_FALSE(page.DonneSens().empty());
    // Group names are gathered over all the senses, so a relation counts as present whichever
    // sense holds it.
    std::set<std::string> groupes;
    size_t combis = 0;
    for (SensCombiAffiche *sens : page.DonneSens())
        for (GroupeCombiAffiche *groupe : sens->DonneGroupes()) {
            groupes.insert(U8Combi(groupe->DonneNomGroupe()));
            for (CombiAffichee *c : groupe->DonneCombis()) {
                ++combis;
                EXPECT_FALSE(U8Combi(c->DonneTexteCombi(mot.get())).empty());
                // A relative strength lies above 0 and at most at 1; a combination shown with a
                // strength of 0 would fail.
                EXPECT_GT(c->DonneForceRelative(), 0.0f);
                EXPECT_LE(c->DonneForceRelative(), 1.0f);
            }
        }
    EXPECT_GT(combis, 3u);
    EXPECT_TRUE(groupes.count("nom + préposition + nom")) << groupes.size() << " groups";
    EXPECT_TRUE(groupes.count("verbe + nom objet")) << groupes.size() << " groups";

    // The word's citations hold it and name their package.
    std::list<CitationAffichee *> citations;
    // Fills the list with pointers that this test must delete.
    ctrl->DonneCitationsMot(mot.get(), citations, false);
    ASSERT_FALSE(citations.empty());
    // The checks in this loop are EXPECT and not ASSERT: an ASSERT would leave the function at the
    // first failure, before the remaining quotations were deleted.
    for (CitationAffichee *c : citations) {
        std::string const texte = U8Combi(UniChaine(c->texte));
        EXPECT_NE(texte.find("fichier"), std::string::npos) << texte;
        EXPECT_FALSE(c->sources[1].EstVide()) << texte;
        EXPECT_FALSE(c->surlignes.empty()) << texte;
        delete c;
    }
}

TEST_F(CombinaisonsBoutEnBout, LeChampLexicalDePaquet)
{
    CtrlCombi const *ctrl = Ctrl(eLangue::Francais);
    ASSERT_NE(ctrl, nullptr);
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"paquet", eLangue::Francais, "nom");
    ASSERT_NE(mot, nullptr);
    std::set<std::string> mots;
    // The controller answers with word numbers, which the interface turns into text. The same word
    // is then looked for in the displayed field, so a failure of the second check alone points to
    // the display classes.
    for (ElementChampLexical const &e : ctrl->DonneChampLexical(*mot, false))
        mots.insert(U8Combi(interface->DonneChaineMotPourNoMot(e.id.no, eLangue::Francais)));
    EXPECT_TRUE(mots.count("installer")) << mots.size() << " words, such as "
                                         << (mots.empty() ? std::string() : *mots.begin());
    ResultatsChLexImpl champ(*interface, *mot, *ctrl);
    std::set<std::string> affiches;
    for (SensChLex *s : champ.DonneSens())
        for (ChLex *e : s->DonneMots())
            affiches.insert(U8Combi(e->DonneTexte()));
    EXPECT_TRUE(affiches.count("installer")) << affiches.size() << " words shown";
}

TEST_F(CombinaisonsBoutEnBout, LesPairesAttesteesOntLeurTraduction)
{
    struct Cas {
        char16_t const *mot;
        char const *combinaison;
        char const *traduction;
    };
    CtrlCombi const *ctrl = Ctrl(eLangue::Francais);
    ASSERT_NE(ctrl, nullptr);
    ASSERT_TRUE(ctrl->ATraductions());
    for (Cas const &c : {Cas{u"fichier", "fichier temporaire", "temporary file"},
                         Cas{u"compte", "compte d\u2019utilisateur", "user account"},
                         Cas{u"adresse", "adresse de réseau", "network address"},
                         Cas{u"numéro", "numéro de téléphone", "telephone number"},
                         // A FreeDict headword that no document holds, with its article's translation.
                         Cas{u"pomme", "pomme de terre", "potato"}}) {
        SCOPED_TRACE(c.combinaison);
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot, eLangue::Francais, "nom");
        ASSERT_NE(mot, nullptr);
        ResultatsCombisImpl page(*interface, *mot, *ctrl);
        std::set<std::string> traductions;
        // Kept apart from the translations so that a failure tells a missing combination from a
        // combination that lacks the expected translation.
        bool trouvee = false;
        for (SensCombiAffiche *sens : page.DonneSens())
            for (GroupeCombiAffiche *groupe : sens->DonneGroupes())
                for (CombiAffichee *e : groupe->DonneCombis()) {
                    std::string t = U8Combi(e->DonneTexteCombi(mot.get()));
                    for (char const *balise : {"<v>", "</v>"})
                        for (size_t p; (p = t.find(balise)) != std::string::npos;)
                            t.erase(p, std::string(balise).size());
                    if (t != c.combinaison)
                        continue;
                    trouvee = true;
                    nbk::ListeT<TraductionCombi> liste(16);
                    // Translations are asked for by the number of the combination. If the text
                    // appears in several groups, those of each occurrence are added to the same
                    // set.
                    ctrl->LisTraductions(Moteur::contexte.get(), e->DonneNoCombi(), liste);
                    for (TraductionCombi const &tr : liste)
                        traductions.insert(U8Combi(UniChaine(tr.texte)));
                }
        EXPECT_TRUE(trouvee);
        EXPECT_TRUE(traductions.count(c.traduction)) << traductions.size() << " translations";
    }
}

TEST_F(CombinaisonsBoutEnBout, LAnalyseParNumerosRepondCommeLesRecords)
{
    // The lexicon category of each combinations category of the data.
    lexique::Categorie const categories[] = {lexique::Categorie::Nom, lexique::Categorie::Adjectif,
                                             lexique::Categorie::Verbe, lexique::Categorie::Adverbe,
                                             lexique::Categorie::NomPropre};
    // A test object that accepts everything: the controller then reads the records.
    struct Tout : TestCombiAnalyse {
        bool Accepte(CombiAnalyse *, ArbreCombi *, BrancheCombi *) override { return true; }
    } tout;
    for (auto const &[texte, langue] : {std::pair{u"fichier", eLangue::Francais}, std::pair{u"package", eLangue::Anglais}}) {
        SCOPED_TRACE(U8Combi(UniChaine(texte)));
        CtrlCombi const *ctrl = Ctrl(langue);
        ASSERT_NE(ctrl, nullptr);
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(texte, langue, "nom");
        ASSERT_NE(mot, nullptr);
        // The words of the word's combinations, each with its category.
        CombisMotParSens parSens;
        // The combinations received here belong to the test, which deletes them in the loop below.
        std::vector<Combi *> combis;
        float maximum = 0;
        ctrl->DonneCombisMot(nullptr, parSens, mot.get(), false, maximum, combis);
        // The category is part of the key: a word number met under two categories gives two
        // entries.
        std::set<std::pair<int32_t, uint8_t>> mots;
        for (Combi *c : combis) {
            // Takes the root and its direct daughters, without going deeper. A branch may have no
            // daughter, hence the test on the pointer. Numbers and categories are copied, so the
            // combination can be deleted at the end of the turn.
            ArbreCombi const *racine = c->DonneRacine();
            mots.emplace(racine->noMot, racine->categ);
            for (auto const &b : racine->branches)
                if (ArbreCombi const *f = b->DonneFille())
                    mots.emplace(f->noMot, f->categ);
            delete c;
        }
        ASSERT_GT(mots.size(), 3u);
        int trouves = 0;
        // Tries the ordered pairs, a word with itself included, because root and daughter play
        // different parts: four entries give sixteen analyses.
        for (auto const &[a, ca] : mots)
            for (auto const &[b, cb] : mots) {
                // A category beyond the table has no lexicon counterpart, and using it as an index
                // would read past the end.
                if (ca >= std::size(categories) || cb >= std::size(categories))
                    continue;
                CombiAnalyse parNumeros(static_cast<uint16_t>(categories[ca]), static_cast<uint16_t>(categories[cb]), a, b, 0,
                                        0, langue);
                // Copied before either evaluation, since the call writes the score, flags and
                // masks into the object; both ways must start from the same state.
                CombiAnalyse parRecords = parNumeros;
                int32_t noNumeros = -1;
                int32_t noRecords = -1;
                ctrl->EvalueCombiAnalyse(&parNumeros, &noNumeros, nullptr);
                ctrl->EvalueCombiAnalyse(&parRecords, &noRecords, &tout);
                // An ASSERT, so that the first disagreement ends the test instead of repeating
                // itself over the remaining pairs.
                ASSERT_EQ(noNumeros, noRecords) << a << " " << b;
                EXPECT_FLOAT_EQ(parNumeros.score, parRecords.score);
                EXPECT_EQ(parNumeros.drapeaux, parRecords.drapeaux);
                EXPECT_EQ(parNumeros.masqueRacine, parRecords.masqueRacine);
                EXPECT_EQ(parNumeros.masqueFille, parRecords.masqueFille);
                trouves += noNumeros >= 0 ? 1 : 0;
            }
        // The word's own two-word combinations at least.
        EXPECT_GT(trouves, 3);
    }
}

TEST_F(CombinaisonsBoutEnBout, LesDeuxLanguesSurHuitFils)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const fr = Mot(u"fichier", eLangue::Francais, "nom");
    std::unique_ptr<InterfaceRovavo_MotResultat> const en = Mot(u"package", eLangue::Anglais, "nom");
    ASSERT_NE(fr, nullptr);
    ASSERT_NE(en, nullptr);
    // The reference sets are computed on one thread before the others start, and are only read
    // afterwards.
    std::set<std::string> const attenduFr = Textes(*interface, *Ctrl(eLangue::Francais), *fr);
    std::set<std::string> const attenduEn = Textes(*interface, *Ctrl(eLangue::Anglais), *en);
    ASSERT_FALSE(attenduFr.empty());
    ASSERT_FALSE(attenduEn.empty());
    // One element per thread: they write to distinct integers of a vector that is not resized, so
    // no lock is needed.
    std::vector<int> justes(8, 0);
    std::vector<std::thread> fils;
    // The index is captured by value because the loop changes it while the threads run; the rest
    // is captured by reference and must outlive them.
    for (int i = 0; i < 8; ++i)
        fils.emplace_back([&, i] {
            // One lexical interface per thread, one controller per language for all.
            std::unique_ptr<InterfaceRovavoImpl> propre(InterfaceRovavoImpl::CreeInstance(*Moteur::contexte));
            // Each thread works on its own clones of the two words.
            std::unique_ptr<InterfaceRovavo_MotResultat> const motFr(fr->Clone()), motEn(en->Clone());
            for (int k = 0; k < 5; ++k) {
                // The language alternates with the turn and the thread: thread 0 does French,
                // English, French, English, French, and thread 1 the reverse, so both controllers
                // are called on from several threads.
                bool const francais = (i + k) % 2 == 0;
                eLangue const langue = francais ? eLangue::Francais : eLangue::Anglais;
                std::set<std::string> const t = Textes(*propre, *Ctrl(langue), francais ? *motFr : *motEn);
                justes[size_t(i)] += t == (francais ? attenduFr : attenduEn) ? 1 : 0;
            }
        });
    // The joins must come before justes is read, and before the locals that the threads hold by
    // reference are destroyed.
    for (std::thread &f : fils)
        f.join();
    // Each thread made five look-ups, so 5 means that none differed from the single-thread result.
    for (int n : justes)
        EXPECT_EQ(n, 5);
}

} // namespace
} // namespace boutenbout
