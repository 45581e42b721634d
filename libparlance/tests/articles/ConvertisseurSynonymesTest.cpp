// The synonyms converter on records built in memory: levels of every kind and their
// totals, marks, exclusions and intensities, see-also entries and levels, the
// see-also article of one synonym, consolidation, censorship and cyclic data.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <locale>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/GenerateurSansPage.h"
#include "modules/common/dicoml/SynonymesML.h"

namespace {

using Impl = XMLGenerateurSynonymesImpl;
using Elem = XMLGenerateurSynonymes::ElementAffichable;
using Syn = Impl::Syn;
using ListeSyns = Impl::ListeSyns;
using NivSyn = Impl::NivSyn;
using Generateur = fixture::GenerateurSansPage<Impl>;

// A dictionary word: its numbers, language, whether it may be censored, and a
// fragment naming its number.
class Vedette : public MotResultatImpl {
public:
    // The word's number goes to the base twice and its text is "vedette" for any number, so two of
    // these words differ only by number, language and the censorable flag.
    Vedette(int32_t noMot, eLangue langue, bool censurable = false)
        : MotResultatImpl(noMot, noMot, UniChaine(u"vedette"), 1, UniChaine(), UniChaine(), kMotResNormal,
                          nbk::ChaineN(u"DICO"), nullptr),
          langue(langue), censurable(censurable)
    {
    }
    eLangue DonneLangue() const override { return langue; }
    bool EstCensurable() const override { return censurable; }
    // The answer is true for any pair of words, so no test here can see a word set aside because
    // of its category.
    bool CategEquivalente(InterfaceRovavo_MotResultat const *, bool) const override { return true; }
    // The copy is a bare new, so the caller must take ownership of it.
    InterfaceRovavo_MotResultat *Clone() const override { return new Vedette(*this); }
    UniChaine DonneCategPourEntreposageExterne() const override { return UniChaine(); }
    int32_t DonneFreqTotaleDuMot() const override { return 0; }
    bool EstInterjection() const override { return false; }
    bool EstPresumay() const override { return false; }
    bool VientDeDicoPerso() const override { return false; }
    UniChaine DonneFragmentEncoday(bool) const override
    {
        // The fragment is built from the number alone: word 40 gives "FRfragment40". Synonyms with
        // different numbers therefore link to different places, and a test can compare the
        // fragment of a see-also entry with that of the synonym it comes from.
        return UniChaine(("FRfragment" + std::to_string(NoMot())).c_str(), UniChaine::kCodageUTF8);
    }

private:
    eLangue langue;
    bool censurable;
};

// Records and data of one test, and the converter over them.
struct Donnees {
    // One state object is handed to the records that S, L and G build, and the tests that make a
    // word or a sense by hand pass d.code as well, so the records of one test share it.
    dicoml::CodeSynonymes code = std::make_shared<dicoml::EtatCodeSynonymes>();
    // Groups by number. A sense, a subgroup list or a hyponym list names a group by its number,
    // and DonneGroupe looks it up here during the conversion. A test can thus replace a group
    // between two articles, and a number with no entry stands for a group that does not exist.
    std::map<uint32_t, std::shared_ptr<StructureSynGroupe>> groupes;
    // From a synonym's cleGroupes to the numbers of its hyponym groups. The numbers need not be
    // unique or exist in groupes: one test stores {10, 10, 99} to check that repeats and missing
    // groups are handled.
    std::map<uint32_t, nbk::ListeC<uint32_t>> hyponymes;
    std::map<uint32_t, nbk::ListeC<uint32_t>> hyperonymes;
    std::map<uint32_t, std::shared_ptr<XMLConvertisseurSynonymesML::InfoSensSyn>> sens;
    // Marks by number. Lists and groups carry bare numbers, so a mark must be entered here,
    // through M, before the conversion that meets it; otherwise DonneMarque answers a default one.
    std::map<uint16_t, XMLGenerateurOuvrageImpl::Marque> marques;
    nbk::ListeC<nbk::ChaineN> exclues;

    // A synonym of the given form; its sense key names its hyponym and hyperonym
    // groups.
    std::shared_ptr<StructureSyn> S(char16_t const *forme, uint32_t noMot = 0, uint32_t cle = 0,
                                    char16_t const *prefixe = u"")
    {
        // Word number 0 stands for a synonym that names no word, and key 0 leads to no group,
        // since no test enters that key in the hyponym or hyperonym table.
        auto syn = std::make_shared<dicoml::SynML>(code);
        syn->formeAffichee = nbk::ChaineN(forme);
        syn->prefixe = nbk::ChaineN(prefixe);
        syn->noMot = noMot;
        syn->cleGroupes = cle;
        return syn;
    }
    // Builds one list of synonyms with the marks that apply to the list as a whole. The marks stay
    // numbers here and are resolved at conversion.
    std::shared_ptr<StructureSynsMarques> L(std::vector<std::shared_ptr<StructureSyn>> syns,
                                            std::vector<uint16_t> marquesListe = {})
    {
        auto liste = std::make_shared<dicoml::SynsMarquesML>(code, 0);
        for (auto const &s : syns)
            liste->syns.Ajoute(s);
        for (uint16_t m : marquesListe)
            liste->marques.Ajoute(m);
        return liste;
    }
    // Builds a group whose marks apply to the whole group, unlike those of L. The type is the
    // stored byte, not the article's element kind: byte 3, for instance, gives Elem(1).
    std::shared_ptr<StructureSynGroupe> G(uint8_t type, std::vector<std::shared_ptr<StructureSynsMarques>> listes,
                                          char16_t const *libelle = u"", std::vector<uint16_t> marquesGroupe = {},
                                          std::vector<uint32_t> sousGroupes = {})
    {
        auto groupe = std::make_shared<dicoml::SynGroupeML>(code, 0);
        groupe->type = type;
        groupe->libelle = nbk::ChaineN(libelle);
        for (auto const &l : listes)
            groupe->synsMarques.Ajoute(l);
        for (uint16_t m : marquesGroupe)
            groupe->marques.Ajoute(m);
        // Subgroups are kept as untitled references by number, not as pointers. Two groups can
        // then name each other without a cycle of shared pointers that would keep them alive for
        // good.
        for (uint32_t n : sousGroupes)
            groupe->groupes.Ajoute({nbk::ChaineN(), n});
        return groupe;
    }
    XMLGenerateurOuvrageImpl::Marque M(uint16_t numero, int32_t type, bool censure = false)
    {
        XMLGenerateurOuvrageImpl::Marque marque;
        marque.noMarque = numero;
        marque.type = type;
        marque.censure = censure;
        // The text is derived from the number, so mark 3 reads "m3".
        marque.texte = UniChaine(u"m") + UniChaine(std::to_string(numero).c_str(), UniChaine::kCodageUTF8);
        // Entering a number again replaces the earlier mark. The caller gets a copy, so changing
        // the returned value leaves the table as it was.
        marques[numero] = marque;
        return marque;
    }
};

// The real converter with its data hooks answered from a Donnees instead of a dictionary module.
// The conversion itself stays in the base class; the overrides below supply groups, senses, marks
// and words, or switch a filter off. It holds a reference to the Donnees and its callback one to
// the context, so both must outlive it.
class ConvertisseurEssai : public XMLConvertisseurSynonymesML {
public:
    using Essai = fixture::GenerateurSansPage<XMLGenerateurSynonymesImpl>;

    ConvertisseurEssai(Donnees &donnees, MotResultatImpl **mot, ContextePerso const &contexte, bool synonymes,
                       nbk::TableTriee<UniChaine, UniChaine> options = {}, bool censure = false)
        : XMLConvertisseurSynonymesML(mot), donnees(donnees)
    {
        // Both the pointer and what it points to may be null; the article is then made in French.
        // The language is read now, once, and the callback keeps that value.
        eLangue const langue = mot && *mot ? (*mot)->DonneLangue() : eLangue::Francais;
        // The generator is not made here but by this callback, which a conversion of the whole
        // article runs for itself and which a test can run by hand. The options, flags and
        // language are captured by copy because the constructor's parameters are gone by then;
        // only this and the context are referred to.
        MetsRappel([this, &contexte, synonymes, options, censure, langue] {
            // The collation locale follows the headword's language, so the same records can sort
            // differently for a French and an English word.
            auto g = std::make_unique<Essai>(contexte, nbk::TriChaineNLocale::IdentLocalePourLangue(langue),
                                                  options, synonymes, false);
            // Page option 1 turns censorship on, and it has to be set before the generator is
            // handed over, since the conversion then works with it.
            if (censure)
                g->MetsOptionsPage(1);
            MetsGenerateurSynonymes(std::move(g));
        });
    }
    // The whole article.
    Impl &Convertis(std::shared_ptr<StructureSynsMot> structure)
    {
        // The converter takes ownership of its structure, so it is given a copy. The caller's
        // record stays usable, and several tests pass the same one to converter after converter.
        MetsStructure(std::make_unique<StructureSynsMot>(*structure));
        // The synonyms converter also has a Conv with two arguments, for the see-also article of
        // one synonym. The qualified name picks the one without arguments, which makes the whole
        // article.
        XMLConvertisseurOuvrageML::Conv();
        // The reference is to the generator the converter still owns, so it is valid only as long
        // as the converter lives and keeps it.
        return *Generateur();
    }
    using XMLConvertisseurSynonymesML::DonneSensCourant;
    using XMLConvertisseurSynonymesML::EstEnTraitementVoirAussi;
    using XMLConvertisseurSynonymesML::PretePileTypes;
    using XMLConvertisseurSynonymesML::PreteSynsExclus;
    using XMLConvertisseurSynonymesML::RemonteSousNiveauxAntonymes;
    using XMLConvertisseurSynonymesML::RemonteSousNiveauxHypoHyper;

    // Raised by the TraiteMarques override, which does nothing else, so a test can tell that the
    // hook was reached.
    int appelsTraiteMarques = 0;
    // The word numbers of a personal dictionary.
    std::vector<uint32_t> motsPerso;

protected:
    // Only numbers count here, not forms: a synonym is personal when its word number is in
    // motsPerso.
    bool EstMotDicoPerso(uint32_t noMot) override
    {
        return std::find(motsPerso.begin(), motsPerso.end(), noMot) != motsPerso.end();
    }
    Marque DonneMarque(uint16_t numero) override
    {
        auto it = donnees.marques.find(numero);
        // An unknown number gives a default mark rather than an error.
        return it == donnees.marques.end() ? Marque{} : it->second;
    }
    std::shared_ptr<InfoSensSyn> DonneInfoSens(uint32_t numero) override
    {
        auto it = donnees.sens.find(numero);
        // Null means a sense without a record, hence without a title. Several tests number a sense
        // 5 or 6 and enter nothing for it, to get an untitled sense.
        return it == donnees.sens.end() ? nullptr : it->second;
    }
    // No module tables are supplied, so groups reach the converter through DonneGroupe and Groupes
    // below.
    DonneesSynonymes const *DonneDonneesSynonymes() override { return nullptr; }
    DonneesProximites const *DonneDonneesProximites() override { return nullptr; }
    nbk::ListeC<nbk::ChaineN> DonneFormesExclues() override { return donnees.exclues; }
    // Nothing is refused here, so the synonyms that go missing in a test were left out by the
    // converter's own rules, such as excluded forms and numbers, intensity or marks.
    bool AccepteSyn(StructureSyn const &, ListeSyns const &) override { return true; }
    void TraiteMarques(Marques &, bool) override { ++appelsTraiteMarques; }
    void TraiteChaine(UniChaine &) override {}
    std::shared_ptr<StructureSynGroupe> DonneGroupe(uint32_t numero) override
    {
        auto it = donnees.groupes.find(numero);
        return it == donnees.groupes.end() ? nullptr : it->second;
    }
    nbk::ListeC<uint32_t> Groupes(uint32_t noSens, int32_t groupe) override
    {
        // Any value other than 0 binds to the hyperonyms at first, so the check after it is
        // needed: without it, group 5 of the see-also test would return the hyperonyms instead of
        // nothing.
        auto &table = groupe == 0 ? donnees.hyponymes : donnees.hyperonymes;
        if (groupe != 0 && groupe != 1)
            return {};
        auto it = table.find(noSens);
        // The list is returned by value; a key without an entry gives an empty list, not an error.
        return it == table.end() ? nbk::ListeC<uint32_t>() : it->second;
    }
    // Word numbers above 100 are strong words, above 200 weak ones.
    std::unique_ptr<InterfaceRovavo_MotResultat> DonneMotParNumero(uint32_t noMot) override
    {
        // Any number yields a word, so this hook cannot simulate a missing one. The words are
        // French and not censorable, whatever the headword is.
        return std::make_unique<Vedette>(static_cast<int32_t>(noMot), eLangue::Francais);
    }
    int32_t DonneTraitFortFaible(InterfaceRovavo_MotResultat const &mot) override
    {
        // The upper bound is tested first because a number above 200 is also above 100. Thus 250
        // gives 4 (weak), 150 gives 8 (strong), 50 gives 0 (neutral); the limits themselves fall
        // below, with 200 strong and 100 neutral.
        return mot.NoMot() > 200 ? 4 : mot.NoMot() > 100 ? 8 : 0;
    }

private:
    Donnees &donnees;
};

// Builds a word with a single super-sense that holds the group records directly. Tests that need
// senses, or groups found by number, fill mot->sens instead.
std::shared_ptr<StructureSynsMot> MotAvecSuperSens(dicoml::CodeSynonymes const &code,
                                                   std::vector<std::shared_ptr<StructureSynGroupe>> groupes,
                                                   char16_t const *libelle = u"")
{
    auto mot = std::make_shared<dicoml::SynsMotML>(code);
    auto superSens = std::make_shared<dicoml::SynSuperSensML>(code);
    superSens->libelle = nbk::ChaineN(libelle);
    for (auto const &g : groupes)
        superSens->groupes.Ajoute(g);
    mot->superSens.Ajoute(superSens);
    return mot;
}

// The texts are copied out, so the result does not depend on the list any more, and the order of
// the synonyms is kept for comparison.
std::vector<std::u16string> Textes(ListeSyns const &syns)
{
    std::vector<std::u16string> textes;
    for (Syn const &s : syns)
        textes.emplace_back(s.mot.Prete());
    return textes;
}

// A separator is stored on the synonym it follows, so the last synonym of a level is expected to
// have an empty one: four synonyms give three separators and "".
std::vector<std::u16string> Separateurs(ListeSyns const &syns)
{
    std::vector<std::u16string> seps;
    for (Syn const &s : syns)
        seps.push_back(s.separateur.Texte());
    return seps;
}

// Turns pairs of option and value into the sorted table the generator takes. An empty list of
// pairs leaves the generator on its defaults.
nbk::TableTriee<UniChaine, UniChaine> Options(std::vector<std::pair<UniChaine, UniChaine>> paires)
{
    nbk::TableTriee<UniChaine, UniChaine> options;
    for (auto const &[cle, valeur] : paires)
        options.Insere(cle, valeur);
    return options;
}

class ConvertisseurSynonymes : public testing::Test {
protected:
    // NiceMock keeps calls that no test expects from printing warnings.
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    Donnees d;
    Vedette vedetteFr{7, eLangue::Francais};
    Vedette vedetteEn{7, eLangue::Anglais};
    // The converters take a pointer to a pointer, so these variables exist to have an address.
    // They are declared after the two words because members are initialised in the order of
    // declaration.
    MotResultatImpl *motFr = &vedetteFr;
    MotResultatImpl *motEn = &vedetteEn;
};

} // namespace

TEST_F(ConvertisseurSynonymes, KindsOfGroupsGoToTheirArticleWithTheirTotals)
{
    // One group of each stored type byte; each has two synonyms.
    struct Cas {
        // The byte and the kind do not run in step. Bytes 0, 1 and 4 all give kind 0, bytes 2 and
        // 3 are swapped into kinds 2 and 1, and from 5 on the kind is the byte less two: 5 gives 3
        // and 10 gives 8.
        uint8_t octet;
        Elem type;
    } const kCas[] = {{0, Elem(0)}, {1, Elem(0)}, {4, Elem(0)},  {2, Elem(2)}, {3, Elem(1)}, {5, Elem(3)},
                      {6, Elem(4)}, {7, Elem(5)}, {8, Elem(6)}, {9, Elem(7)}, {10, Elem(8)}};
    // The same eleven groups are converted into both articles, so a kind missing from one must
    // turn up in the other.
    for (bool synonymes : {true, false}) {
        SCOPED_TRACE(synonymes ? "synonyms article" : "antonyms article");
        std::vector<std::shared_ptr<StructureSynGroupe>> groupes;
        for (Cas const &c : kCas)
            groupes.push_back(d.G(c.octet, {d.L({d.S(u"un"), d.S(u"deux")})}, u"titre"));
        ConvertisseurEssai conv(d, &motEn, contexte, synonymes);
        Impl &g = conv.Convertis(MotAvecSuperSens(d.code, groupes));
        int attenduAntonymes = 0;
        int attenduAutres = 0;
        for (Cas const &c : kCas) {
            // The split is asked of EstTypeAntonyme, not written out by hand. Eleven groups of two
            // synonyms make 22, and the two sums share them.
            bool const antonyme = XMLGenerateurSynonymes::EstTypeAntonyme(c.type);
            (antonyme ? attenduAntonymes : attenduAutres) += 2;
        }
        int total = 0;
        for (int k = 0; k < 9; ++k) {
            // Nothing is censored here, so the shown and the possible counts must agree for the
            // nine kinds.
            EXPECT_EQ(g.DonneNbElement(Elem(k)), g.DonneNbElementPossible(Elem(k))) << k;
            total += g.DonneNbElement(Elem(k));
            // The comparison covers both articles at once: in the synonyms article it picks the
            // antonym kinds, in the antonyms article the others, and those must count zero.
            if (XMLGenerateurSynonymes::EstTypeAntonyme(Elem(k)) == synonymes) {
                EXPECT_EQ(g.DonneNbElement(Elem(k)), 0) << "kind " << k << " belongs to the other article";
            }
        }
        EXPECT_EQ(total, synonymes ? attenduAutres : attenduAntonymes);
        EXPECT_EQ(g.DonneNbElement(Elem(0)), synonymes ? 6 : 0) << "bytes 0, 1 and 4 are plain synonyms";
        ASSERT_EQ(g.PreteSuperSens().size(), 1u);
        auto const &niveaux = g.PreteSuperSens().front()->niveaux;
        // The groups hang directly from the super-sense, yet they end up as children of one common
        // level rather than as levels of their own.
        ASSERT_EQ(niveaux.size(), 1u);
        auto const &sens = niveaux.front();
        // After consolidation the children are sorted by kind and no conversive,
        // reversive or negation kind remains.
        int precedent = -1;
        for (auto const &enfant : sens->sousNiveaux) {
            EXPECT_GE(enfant->type, precedent);
            precedent = enfant->type;
            EXPECT_NE(enfant->type, Elem(5));
            EXPECT_NE(enfant->type, Elem(6));
            EXPECT_NE(enfant->type, Elem(7));
        }
        // The generator's counters and the tree are two separate records of the same synonyms.
        // Their agreement after consolidation shows that regrouping the kinds lost no synonym.
        EXPECT_EQ(sens->Cardinalite(), static_cast<uint64_t>(total));
        // The stack of kinds and the current sense are working state of the walk. Both must be
        // back at rest at the end, or a later conversion would start inside an old level.
        EXPECT_TRUE(conv.PretePileTypes().EstVide());
        EXPECT_EQ(conv.DonneSensCourant(), -1);
    }
}

TEST_F(ConvertisseurSynonymes, ListsOfAGroupAndNeutralMarksOnly)
{
    d.M(3, 2);
    // A function rather than a value, so that the two articles below start from fresh records.
    auto groupe = [&] {
        return d.G(0, {d.L({d.S(u"maison"), d.S(u"logis")}), d.L({d.S(u"demeure")}), d.L({d.S(u"baraque")}, {3})},
                   u"habitation");
    };
    {
        ConvertisseurEssai conv(d, &motFr, contexte, true);
        Impl &g = conv.Convertis(MotAvecSuperSens(d.code, {groupe()}));
        auto const &niveau = g.PreteSuperSens().front()->niveaux.front();
        // The group replaced its untitled sense; the first list filled the group
        // itself, the others became children of its kind, and the unmarked one was
        // merged back by the consolidation.
        EXPECT_EQ(niveau->titre, UniChaine(u"habitation"));
        // Two synonyms from the first list and "demeure" from the second, merged back in.
        // "baraque" keeps a child of its own because a mark belongs to its level and would
        // otherwise spread to the unmarked synonyms.
        EXPECT_EQ(niveau->syns.size(), 3u);
        ASSERT_EQ(niveau->sousNiveaux.size(), 1u);
        EXPECT_EQ(Textes(niveau->sousNiveaux.back()->syns), std::vector<std::u16string>{u"baraque"});
        EXPECT_EQ(niveau->sousNiveaux.back()->marques.size(), 1u);
        EXPECT_EQ(g.DonneNbElement(Elem(0)), 4);
    }
    {
        auto const options = Options({{kOptionAffichageSynsMarque, kOptionAffichageSynsMarqueNeutreSeulement}});
        ConvertisseurEssai conv(d, &motFr, contexte, true, options);
        // Here the mark is on the group while its list has none, so the filter has to look at both
        // places. What is left is maison, logis and demeure.
        auto marque = d.G(0, {d.L({d.S(u"bicoque")})}, u"familier", {3});
        Impl &g = conv.Convertis(MotAvecSuperSens(d.code, {groupe(), marque}));
        EXPECT_EQ(g.DonneNbElement(Elem(0)), 3) << "the marked list and the marked group are left out";
    }
}

TEST_F(ConvertisseurSynonymes, FirstLevelMarks)
{
    d.M(1, 4);  // textual
    d.M(2, 1);  // domain: refused at the first level
    d.M(3, 2);  // usage
    auto suiveuse = d.M(4, 2);
    suiveuse.suiveuse = true;
    // M returned a copy, so the follower flag set on it reaches the converter only once the mark
    // is stored again.
    d.marques[4] = suiveuse;
    // In {4, 3, 4} the first 4 has nothing to follow and is dropped, 3 opens the list and the
    // second 4 may follow. In {3, 1, 2} the refused 2 takes the textual 1 just before it along. In
    // {1, 3, 2} the mark before it is the usage mark 3, which stays, and 1 is out of its reach.
    struct Cas {
        char const *nom;
        std::vector<uint16_t> marques;
        bool synonymes;
        std::vector<int> attendues;
    } const kCas[] = {
        {"a follower cannot open the list", {4, 3, 4}, true, {3, 4}},
        {"a refused mark removes a textual one before it", {3, 1, 2}, true, {3}},
        {"a refused mark keeps a usage mark", {1, 3, 2}, true, {1, 3}},
        {"the antonyms article has none", {3, 1}, false, {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto mot = MotAvecSuperSens(d.code, {d.G(0, {d.L({d.S(u"a")})})});
        for (uint16_t m : c.marques)
            mot->marques.Ajoute(m);
        ConvertisseurEssai conv(d, &motFr, contexte, c.synonymes);
        Impl &g = conv.Convertis(mot);
        std::vector<int> obtenues;
        for (auto const &m : g.PreteMarques())
            obtenues.push_back(m.noMarque);
        EXPECT_EQ(obtenues, c.attendues);
        // The hook is expected even in the antonyms article, where no first-level mark is left.
        EXPECT_GE(conv.appelsTraiteMarques, 1);
    }
}

TEST_F(ConvertisseurSynonymes, SynonymsExcludedMultiWordAndByIntensity)
{
    // The excluded form is "Interdit" and the synonym is "INTERDIT", so the comparison must ignore
    // case.
    d.exclues.Ajoute(nbk::ChaineN(u"Interdit"));
    auto mot = [&] {
        return MotAvecSuperSens(d.code, {d.G(0, {d.L({d.S(u"INTERDIT"), d.S(u"pomme de terre"), d.S(u"et/ou"),
                                                       d.S(u"seul"), d.S(u"fort", 150), d.S(u"faible", 250),
                                                       d.S(u"neutre", 50), d.S(u"")})})});
    };
    // Eight synonyms go in; the excluded one and the empty one are gone under any intensity, which
    // leaves six. Synonyms without a word number, such as "seul" and "et/ou", count as neutral, so
    // "Neutre" shows four of the six.
    struct Cas {
        char16_t const *intensite;
        std::vector<std::u16string> attendus;
    } const kCas[] = {
        {u"Toute", {u"et/ou", u"faible", u"fort", u"neutre", u"pomme de terre", u"seul"}},
        {u"Faible", {u"faible"}},
        {u"Forte", {u"fort"}},
        {u"Neutre", {u"et/ou", u"neutre", u"pomme de terre", u"seul"}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(to_string(UniChaine(c.intensite)));
        // Sorting alphabetically fixes the order of the result, so whole lists can be compared.
        auto const options = Options({{kOptionAffichageSynsIntensite, UniChaine(c.intensite)},
                                      {kOptionAffichageSynsTri, kOptionAffichageSynsTriAlphabetique}});
        ConvertisseurEssai conv(d, &motFr, contexte, true, options);
        Impl &g = conv.Convertis(mot());
        auto const &syns = g.PreteSuperSens().front()->niveaux.front()->syns;
        EXPECT_EQ(Textes(syns), c.attendus);
        for (Syn const &s : syns) {
            // A space or a slash makes a synonym multi-word. "et/ou" counts as one although it has
            // no space.
            bool const multi = s.mot.Prete().find(u' ') != std::u16string_view::npos ||
                               s.mot.Prete().find(u'/') != std::u16string_view::npos;
            EXPECT_EQ(s.multiMot, multi) << to_string(T(s.mot));
            EXPECT_FALSE(s.Fragment().EstVide()) << "every synonym links to its article";
            // Such a synonym has no word to take keys from, but it still needs the fragment
            // checked above to be a link.
            if (multi && s.noMot == 0) {
                EXPECT_TRUE(s.IdMot().EstVide()) << "a multi-word synonym without a word has no keys";
            }
        }
    }
    ConvertisseurEssai conv(d, &motFr, contexte, true);
    // This list excludes by word number, whereas d.exclues works by form, and it has to be filled
    // before the conversion. Of the six synonyms that pass by default, "fort" (150) goes too.
    conv.PreteSynsExclus().Ajoute(150);
    Impl &g = conv.Convertis(mot());
    EXPECT_EQ(g.DonneNbElement(Elem(0)), 5) << "an excluded word number is left out";
}

TEST_F(ConvertisseurSynonymes, WordsOfAPersonalDictionaryAreMarked)
{
    ConvertisseurEssai conv(d, &motFr, contexte, true);
    // Only 12 is personal. Word 11 sits in the same list, so the flag must be set synonym by
    // synonym.
    conv.motsPerso = {12};
    Impl &g = conv.Convertis(MotAvecSuperSens(d.code, {d.G(1, {d.L({d.S(u"donnee", 11), d.S(u"perso", 12)})})}));
    ASSERT_EQ(g.PreteSuperSens().size(), 1u);
    ASSERT_EQ(g.PreteSuperSens().front()->niveaux.size(), 1u);
    ListeSyns const &syns = g.PreteSuperSens().front()->niveaux.front()->syns;
    ASSERT_EQ(Textes(syns), (std::vector<std::u16string>{u"donnee", u"perso"}));
    EXPECT_FALSE(syns.front().dicoPerso);
    EXPECT_TRUE(syns.back().dicoPerso);
}

TEST_F(ConvertisseurSynonymes, AlphabeticalOrderUsesTheLanguageCollation)
{
    auto const options = Options({{kOptionAffichageSynsTri, kOptionAffichageSynsTriAlphabetique}});
    ConvertisseurEssai conv(d, &motFr, contexte, true, options);
    // By plain character codes the accented initials would come after "z", giving avion, zèbre,
    // Âne, élan. The collation compares the base letters first, so "Âne" precedes "avion" because
    // n comes before v.
    Impl &g = conv.Convertis(
        MotAvecSuperSens(d.code, {d.G(0, {d.L({d.S(u"zèbre"), d.S(u"Âne"), d.S(u"avion"), d.S(u"élan")})})}));
    auto const &syns = g.PreteSuperSens().front()->niveaux.front()->syns;
    EXPECT_EQ(Textes(syns), (std::vector<std::u16string>{u"Âne", u"avion", u"élan", u"zèbre"}));
    EXPECT_EQ(Separateurs(syns), (std::vector<std::u16string>{u", ", u", ", u", ", u""}));
}

TEST_F(ConvertisseurSynonymes, ASortKeyCountsOnlyForItsOwnTextAndCollation)
{
    // A key a module kept is used as it is; one made for another text, or in
    // another collation, is not, and the synonym is sorted by its own text.
    auto const options = Options({{kOptionAffichageSynsTri, kOptionAffichageSynsTriAlphabetique}});
    ConvertisseurEssai conv(d, &motFr, contexte, true, options);
    // The article itself does not matter here. Converting one synonym yields a generator with its
    // options and collation set, on which TrieSyns can then be called directly.
    Impl &g = conv.Convertis(MotAvecSuperSens(d.code, {d.G(0, {d.L({d.S(u"x")})})}));
    // Only its address is used: it stands for a collation other than the one the article sorts
    // with.
    std::locale const autre;
    // Makes a key of eight 0xFF bytes, which sorts after the key of any word used here. If the
    // sort trusts the key, its synonym lands last; if it goes by the text, "âne" comes first. The
    // result therefore shows which of the two was used.
    auto const enDernier = [](char16_t const *texte, std::locale const *collation) {
        auto cle = std::make_shared<CleTriSynonyme>();
        cle->texte = nbk::ChaineN(texte);
        cle->collation = collation;
        cle->cle = std::string(8, '\xFF');
        return cle;
    };
    // The article's collation is read from a key that the generator made. Keys built by hand must
    // carry this same pointer to be accepted.
    std::locale const *const article = g.FaisCleTri(nbk::ChaineN(u"a"))->collation;
    struct Cas {
        char const *nom;
        std::shared_ptr<CleTriSynonyme const> cle;
        std::vector<std::u16string> attendus;
    } const kCas[] = {
        {"its own key", g.FaisCleTri(nbk::ChaineN(u"âne")), {u"âne", u"bœuf", u"cerf"}},
        {"a key that sorts it last", enDernier(u"âne", article), {u"bœuf", u"cerf", u"âne"}},
        {"a key of another text", enDernier(u"ane", article), {u"âne", u"bœuf", u"cerf"}},
        {"a key of another collation", enDernier(u"âne", &autre), {u"âne", u"bœuf", u"cerf"}},
    };
    // The key is the synonym's own, or that of the word's link the module
    // keeps; the synonym's own wins over its link's.
    for (int ou : {0, 1, 2}) {
        for (Cas const &c : kCas) {
            SCOPED_TRACE(std::string(c.nom) + (ou == 0 ? ", on the synonym" : ou == 1 ? ", on its link" : ", over its link's"));
            ListeSyns syns;
            for (char16_t const *texte : {u"cerf", u"âne", u"bœuf"}) {
                syns.emplace_back();
                syns.back().mot = nbk::ChaineN(texte);
            }
            // The list was filled as cerf, âne, bœuf, so the second element is "âne". The
            // reference is taken after the last insertion.
            Syn &ane = *std::next(syns.begin());
            auto lien = std::make_shared<LienMotSynonyme>();
            if (ou == 1) {
                lien->cleTri = c.cle;
            } else {
                ane.cleTri = c.cle;
                // With ou at 2 the refused keys tell something more: when the synonym's own key is
                // for another text, "âne" is still expected first. The link's key is thus not a
                // fallback, and the synonym's text decides.
                if (ou == 2)
                    lien->cleTri = enDernier(u"âne", article);
            }
            ane.lien = lien;
            g.TrieSyns(syns);
            EXPECT_EQ(Textes(syns), c.attendus);
        }
    }
}

TEST_F(ConvertisseurSynonymes, KeptSortKeysOrderByTheirBytes)
{
    // The alphabetical order follows the keys' bytes, unsigned, the shorter
    // of two keys that begin alike first, whether they differ within their
    // first eight bytes, past them, or only in length; equal keys keep the
    // synonyms' order.
    auto const options = Options({{kOptionAffichageSynsTri, kOptionAffichageSynsTriAlphabetique}});
    ConvertisseurEssai conv(d, &motFr, contexte, true, options);
    Impl &g = conv.Convertis(MotAvecSuperSens(d.code, {d.G(0, {d.L({d.S(u"x")})})}));
    std::locale const *const article = g.FaisCleTri(nbk::ChaineN(u"a"))->collation;
    struct Cas {
        char const *nom;
        // The expected orders are 1, 0, 3, 2 within the head, where a signed comparison would put
        // \xFF first; 2, 1, 3, 0 past it; 4, 3, 1, 0, 2 for zero bytes and lengths; and 1, 3, 0, 2
        // for equal keys. Strings with zero bytes are given their length, as the constructor would
        // otherwise stop at the first one.
        std::vector<std::string> cles; // of the synonyms "0", "1", ... in this order
    } const kCas[] = {
        {"within the head", {std::string("b"), std::string("a"), std::string("\xFF"), std::string("\x7F")}},
        {"past the head", {std::string("AAAAAAAAC"), std::string("AAAAAAAAB"), std::string("AAAAAAAA"),
                           std::string("AAAAAAAAB\x01")}},
        {"zero bytes and length", {std::string("ab\0", 3), std::string("ab"), std::string("ab\0\0", 4),
                                   std::string("a"), std::string()}},
        {"equal keys", {std::string("k"), std::string("j"), std::string("k"), std::string("j")}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ListeSyns syns;
        std::vector<std::pair<std::string, std::u16string>> attendus;
        for (std::size_t i = 0; i < c.cles.size(); ++i) {
            // The text is the synonym's index as one digit, so it names the original position.
            // This holds for up to ten keys in a case.
            std::u16string const texte(1, static_cast<char16_t>(u'0' + i));
            syns.emplace_back();
            syns.back().mot = nbk::ChaineN(texte);
            auto cle = std::make_shared<CleTriSynonyme>();
            // The key must name the synonym's own text and the article's collation, or it would be
            // refused and the sort would fall back on the digits.
            cle->texte = syns.back().mot;
            cle->collation = article;
            cle->cle = c.cles[i];
            syns.back().cleTri = cle;
            attendus.emplace_back(c.cles[i], texte);
        }
        // Comparing std::string goes byte by byte as unsigned values with the shorter prefix
        // first, which is the order required of the generator. The sort must be stable so that
        // equal keys keep their places.
        std::stable_sort(attendus.begin(), attendus.end(),
                         [](auto const &a, auto const &b) { return a.first < b.first; });
        std::vector<std::u16string> ordre;
        for (auto const &a : attendus)
            ordre.push_back(a.second);
        g.TrieSyns(syns);
        EXPECT_EQ(Textes(syns), ordre);
    }
}

TEST_F(ConvertisseurSynonymes, SeeAlsoEntriesOfASense)
{
    // "chat" (key 1) has the hyponym group 10; "matou" (key 2) too, with the same
    // word number, so it gives no second entry; "le chat" has a prefix and gives
    // none.
    d.groupes[10] = d.G(3, {d.L({d.S(u"siamois"), d.S(u"persan")})});
    d.groupes[11] = d.G(3, {d.L({d.S(u"angora")})});
    d.hyponymes[1] = {10};
    d.hyponymes[2] = {10};
    d.hyponymes[3] = {11};
    d.hyponymes[4] = {10};
    // The title of a sense does not come from its record but from this table, through the sense's
    // number.
    d.sens[5] = std::make_shared<XMLConvertisseurSynonymesML::InfoSensSyn>();
    d.sens[5]->libelle = nbk::ChaineN(u"animal");
    auto mot = std::make_shared<dicoml::SynsMotML>(d.code);
    auto sens = std::make_shared<dicoml::SynSensML>(d.code);
    sens->numero = 5;
    d.groupes[1] = d.G(0, {d.L({d.S(u"chat", 40, 1), d.S(u"matou", 40, 2), d.S(u"minou", 41, 3),
                               d.S(u"chat", 0, 4, u"le ")})});
    // The sense names group 1 by number and without a title, which is what lets that group merge
    // into the sense.
    sens->groupes.Ajoute({nbk::ChaineN(), 1});
    mot->sens.Ajoute(sens);

    ConvertisseurEssai conv(d, &motFr, contexte, true);
    Impl &g = conv.Convertis(mot);
    // The four synonyms of group 1 are counted; siamois, persan and angora, reached through the
    // see-also entries, are not.
    EXPECT_EQ(g.DonneNbElementQuOnAffichePossible(), 4) << "the see-also levels count nothing";
    auto const &niveau = g.PreteSuperSens().front()->niveaux.front();
    EXPECT_EQ(niveau->titre, UniChaine(u"animal"));
    EXPECT_EQ(niveau->syns.size(), 4u) << "the untitled group merged into its French sense";
    ASSERT_EQ(niveau->sousNiveaux.size(), 1u);
    auto const &voir = niveau->sousNiveaux.back();
    EXPECT_EQ(voir->type, Elem(1));
    ASSERT_EQ(voir->voirAussi.size(), 2u);
    EXPECT_EQ(voir->voirAussi.front().texte, nbk::ChaineN(u"chat")) << "the larger count first";
    // Two for siamois and persan in group 10, against one for angora in group 11. "matou" leads to
    // group 10 as well but does not add to the count.
    EXPECT_EQ(voir->voirAussi.front().compte, 2u);
    EXPECT_EQ(voir->voirAussi.back().texte, nbk::ChaineN(u"minou"));
    // The flag is up only while see-also groups are being read. Left up, it would make later
    // synonyms count as see-also ones.
    EXPECT_FALSE(conv.EstEnTraitementVoirAussi());

    // A sense that already has a hyponyms level drops its see-also level.
    d.groupes[2] = d.G(3, {d.L({d.S(u"tigre")})});
    // The word holds the sense by shared pointer, so adding to it here changes what the next
    // converter reads. The changes below build on this one.
    sens->groupes.Ajoute({nbk::ChaineN(u"espèces"), 2});
    ConvertisseurEssai avecHyponymes(d, &motFr, contexte, true);
    Impl &g2 = avecHyponymes.Convertis(mot);
    for (auto const &enfant : g2.PreteSuperSens().front()->niveaux.front()->sousNiveaux)
        EXPECT_TRUE(enfant->voirAussi.empty());

    // A group already placed in the article is not offered again: 10 placed by the
    // sense itself.
    sens->groupes.Ajoute({nbk::ChaineN(u"races"), 10});
    ConvertisseurEssai dejaPlace(d, &motFr, contexte, true);
    Impl &g3 = dejaPlace.Convertis(mot);
    // Going through the entries also covers the case where the level is gone altogether; the check
    // is then that "chat" is not offered anywhere.
    for (auto const &enfant : g3.PreteSuperSens().front()->niveaux.front()->sousNiveaux)
        for (auto const &entree : enfant->voirAussi)
            EXPECT_NE(entree.texte, nbk::ChaineN(u"chat"));
}

TEST_F(ConvertisseurSynonymes, SeeAlsoCountsFollowTheIntensityFilter)
{
    // The hyponyms of "chat": a strong, a weak and a neutral word (word numbers
    // above 100 are strong, above 200 weak). An entry counts what the page would
    // load under the same filter; the synonym itself passes the filter.
    d.groupes[10] = d.G(3, {d.L({d.S(u"siamois", 150), d.S(u"persan", 250), d.S(u"angora", 50)})});
    d.groupes[11] = d.G(3, {d.L({d.S(u"persan", 250)})});
    d.hyponymes[1] = {10};
    d.hyponymes[2] = {11};
    // Group 10 has one word of each strength, so it counts three under "Toute" and one under each
    // filter. Group 11 has only a weak word: none under "Forte", hence no entry, and one under
    // "Faible". The synonym's own number, 120 or 220, is picked to pass the same filter.
    struct Cas {
        char16_t const *intensite;
        uint32_t noMot;
        uint32_t cle;
        uint32_t compte; // 0: no entry
    } const kCas[] = {
        {u"Toute", 40, 1, 3},  {u"Forte", 120, 1, 1}, {u"Faible", 220, 1, 1},
        {u"Neutre", 40, 1, 1}, {u"Forte", 120, 2, 0}, {u"Faible", 220, 2, 1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(to_string(UniChaine(c.intensite)) + " " + std::to_string(c.cle));
        auto mot = std::make_shared<dicoml::SynsMotML>(d.code);
        auto sens = std::make_shared<dicoml::SynSensML>(d.code);
        sens->numero = 5;
        // Group 1 is replaced for each case, since the number and key of "chat" change.
        d.groupes[1] = d.G(0, {d.L({d.S(u"chat", c.noMot, c.cle)})});
        sens->groupes.Ajoute({nbk::ChaineN(), 1});
        mot->sens.Ajoute(sens);
        ConvertisseurEssai conv(d, &motFr, contexte, true,
                                Options({{kOptionAffichageSynsIntensite, UniChaine(c.intensite)}}));
        Impl &g = conv.Convertis(mot);
        ASSERT_FALSE(g.PreteSuperSens().empty());
        auto const &niveau = g.PreteSuperSens().front()->niveaux.front();
        ASSERT_EQ(niveau->syns.size(), 1u);
        // Entries sit in a child level of the sense, so they are gathered from the children; an
        // absent see-also level simply adds nothing.
        std::vector<XMLGenerateurSynonymesImpl::VoirAussi> entrees;
        for (auto const &enfant : niveau->sousNiveaux)
            entrees.insert(entrees.end(), enfant->voirAussi.begin(), enfant->voirAussi.end());
        if (c.compte == 0) {
            EXPECT_TRUE(entrees.empty());
            continue;
        }
        ASSERT_EQ(entrees.size(), 1u);
        EXPECT_EQ(entrees.front().compte, c.compte);
        EXPECT_EQ(entrees.front().texte, nbk::ChaineN(u"chat"));
        EXPECT_EQ(entrees.front().fragmentEncoday, niveau->syns.front().Fragment())
            << "the entry links to the synonym's own article";
        EXPECT_FALSE(entrees.front().fragmentEncoday.EstVide());
        // Counting reads other synonyms through the same converter, so this checks that it left
        // the data of the current one alone.
        EXPECT_FALSE(niveau->syns.front().IdMot().EstVide()) << "the synonym keeps its keys after the count";
    }
}

// Synonyms whose hyponyms share groups: each entry counts every group of its
// own, a group met again counting as the first time, once in each entry; an
// entry one of whose groups the article places itself is dropped.
TEST_F(ConvertisseurSynonymes, SharedSeeAlsoGroupsCountForEveryEntry)
{
    d.groupes[10] = d.G(3, {d.L({d.S(u"siamois", 50), d.S(u"persan", 51)})});
    d.groupes[11] = d.G(3, {d.L({d.S(u"angora", 52)})});
    d.groupes[12] = d.G(3, {d.L({d.S(u"chartreux", 53), d.S(u"sphynx", 54), d.S(u"bengal", 55)})});
    d.hyponymes[1] = {10};
    // Group 10 is listed twice but must count once in this entry, although "chat" has already
    // counted it in its own.
    d.hyponymes[2] = {10, 11, 10};
    d.hyponymes[3] = {11, 12};
    d.hyponymes[4] = {10, 12};
    auto mot = std::make_shared<dicoml::SynsMotML>(d.code);
    auto sens = std::make_shared<dicoml::SynSensML>(d.code);
    sens->numero = 5;
    d.groupes[1] = d.G(0, {d.L({d.S(u"chat", 41, 1), d.S(u"matou", 42, 2), d.S(u"minet", 43, 3)})});
    sens->groupes.Ajoute({nbk::ChaineN(), 1});
    // The second sense places group 12 itself: the entry of the sense after it
    // that names it goes.
    auto place = std::make_shared<dicoml::SynSensML>(d.code);
    // Senses 5, 6 and 7 have no entry in d.sens and so no titles; their order in the word is what
    // matters here.
    place->numero = 6;
    place->groupes.Ajoute({nbk::ChaineN(), 12});
    auto apres = std::make_shared<dicoml::SynSensML>(d.code);
    apres->numero = 7;
    d.groupes[2] = d.G(0, {d.L({d.S(u"greffier", 44, 4)})});
    apres->groupes.Ajoute({nbk::ChaineN(), 2});
    mot->sens.Ajoute(sens);
    mot->sens.Ajoute(place);
    mot->sens.Ajoute(apres);
    ConvertisseurEssai conv(d, &motFr, contexte, true);
    Impl &g = conv.Convertis(mot);
    std::map<std::u16string, uint32_t> comptes;
    // A std::function, because the lambda calls itself to go down into the sub-levels.
    std::function<void(NivSyn const &)> parcours = [&](NivSyn const &niveau) {
        for (auto const &entree : niveau.voirAussi)
            comptes[std::u16string(entree.texte.Prete())] = entree.compte;
        for (auto const &sous : niveau.sousNiveaux)
            parcours(*sous);
    };
    for (auto const &superSens : g.PreteSuperSens())
        for (auto const &niveau : superSens->niveaux)
            parcours(*niveau);
    // chat has group 10, so 2; matou has 10 and 11, so 2 + 1 = 3; minet has 11 and 12, so 1 + 3 =
    // 4. greffier names 10 and 12 and is dropped whole, since 12 is placed by the sense before it,
    // even though 10 is not. minet keeps its entry though it names 12 too.
    EXPECT_EQ(comptes, (std::map<std::u16string, uint32_t>{
                           {u"chat", 2}, {u"matou", 3}, {u"minet", 4}}));
}

namespace {

// A converter that keeps its see-also counts, its see-also levels or both
// across articles, in stores shared with the next ones, as a language module
// does; a null store keeps nothing.
class ConvertisseurVoirAussiGarde : public ConvertisseurEssai {
public:
    // A kept value is found by group number and by the settings it was made under, so one group
    // can have several.
    template <typename Valeur>
    using Gardes = std::map<std::pair<uint32_t, uint32_t>, Valeur>;
    using Comptes = Gardes<CompteVoirAussiGarde>;
    using Niveaux = Gardes<NiveauVoirAussiGarde>;
    // The stores belong to the caller and must outlive the converter. Passing null for one of them
    // lets a test watch the other alone.
    ConvertisseurVoirAussiGarde(Gardes<CompteVoirAussiGarde> *comptes, Gardes<NiveauVoirAussiGarde> *niveaux,
                         Donnees &donnees, MotResultatImpl **mot, ContextePerso const &contexte,
                         nbk::TableTriee<UniChaine, UniChaine> options, bool censure)
        : ConvertisseurEssai(donnees, mot, contexte, true, std::move(options), censure), comptes(comptes),
          niveaux(niveaux)
    {
    }

protected:
    std::optional<CompteVoirAussiGarde> DonneCompteVoirAussiGarde(uint32_t numero, uint32_t reglages) override
    {
        return Lis(comptes, numero, reglages);
    }
    void GardeCompteVoirAussi(uint32_t numero, uint32_t reglages, CompteVoirAussiGarde const &compte) override
    {
        // emplace leaves an existing value in place, so the first one kept for a pair of group and
        // settings stays.
        if (comptes)
            comptes->emplace(std::pair{numero, reglages}, compte);
    }
    std::optional<NiveauVoirAussiGarde> DonneNiveauVoirAussiGarde(uint32_t numero, uint32_t reglages) override
    {
        return Lis(niveaux, numero, reglages);
    }
    void GardeNiveauVoirAussi(uint32_t numero, uint32_t reglages, NiveauVoirAussiGarde const &niveau) override
    {
        // As with the counts, the first level kept is the one that later articles are given.
        if (niveaux)
            niveaux->emplace(std::pair{numero, reglages}, niveau);
    }

private:
    template <typename Valeur>
    static std::optional<Valeur> Lis(Gardes<Valeur> const *gardes, uint32_t numero, uint32_t reglages)
    {
        // No store answers the same as no kept value, so the converter makes the count or level
        // itself.
        if (!gardes)
            return std::nullopt;
        auto const trouve = gardes->find({numero, reglages});
        return trouve == gardes->end() ? std::nullopt : std::optional<Valeur>(trouve->second);
    }
    Gardes<CompteVoirAussiGarde> *comptes;
    Gardes<NiveauVoirAussiGarde> *niveaux;
};

// The see-also counts of every entry of an article, by entry text.
std::map<std::u16string, uint32_t> ComptesVoirAussi(Impl const &g)
{
    // Only the entries of levels are read. The levels that hang under a synonym, in its own
    // voirAussi, are not visited. Two entries with the same text would share one place in the map,
    // so the tests give them distinct texts.
    std::map<std::u16string, uint32_t> comptes;
    std::function<void(NivSyn const &)> parcours = [&](NivSyn const &niveau) {
        for (auto const &entree : niveau.voirAussi)
            comptes[std::u16string(entree.texte.Prete())] = entree.compte;
        for (auto const &sous : niveau.sousNiveaux)
            parcours(*sous);
    };
    for (auto const &superSens : g.PreteSuperSens())
        for (auto const &niveau : superSens->niveaux)
            parcours(*niveau);
    return comptes;
}

} // namespace

// Counts kept by one article serve the next ones only under the same settings:
// each article of the sequence counts what one converting alone counts. A
// count that read a mark, or that was cut by the depth limit, is not kept.
TEST_F(ConvertisseurSynonymes, SeeAlsoCountsKeptAcrossArticlesMatchCountsMadeAlone)
{
    // Group 10: a strong, a weak and a neutral hyponym. Group 11: a censored
    // marked list beside a plain one. Group 12: lists nested deeper than any
    // real record (the count stops at the depth limit).
    d.M(3, 2, true);
    d.groupes[10] = d.G(3, {d.L({d.S(u"siamois", 150), d.S(u"persan", 250), d.S(u"angora", 50)})});
    d.groupes[11] = d.G(3, {d.L({d.S(u"chartreux", 51)}), d.L({d.S(u"sphynx", 52), d.S(u"bengal", 53)}, {3})});
    std::shared_ptr<StructureSynsMarques> profonde = d.L({d.S(u"fond", 54)});
    // Built from the inside out: each turn wraps the list so far in a new list with one synonym
    // and one subgroup. Four turns more than the limit ensure that the walk is cut before it
    // reaches "fond".
    for (int i = 0; i < XMLConvertisseurSynonymesML::kProfondeurMax + 4; ++i) {
        auto liste = d.L({d.S(u"palier", 55 + static_cast<uint32_t>(i))});
        liste->groupes.Ajoute(d.G(3, {profonde}));
        profonde = liste;
    }
    d.groupes[12] = d.G(3, {profonde});
    d.hyponymes[1] = {10};
    d.hyponymes[2] = {11};
    d.hyponymes[3] = {12};
    auto mot = std::make_shared<dicoml::SynsMotML>(d.code);
    auto sens = std::make_shared<dicoml::SynSensML>(d.code);
    sens->numero = 5;
    d.groupes[1] = d.G(0, {d.L({d.S(u"chat", 40, 1), d.S(u"matou", 41, 2), d.S(u"minet", 42, 3)})});
    sens->groupes.Ajoute({nbk::ChaineN(), 1});
    mot->sens.Ajoute(sens);

    // The second run repeats the first and can use what it kept. The last two come back to earlier
    // settings after others have run, so a value stored under the wrong settings would show.
    struct Reglage {
        char16_t const *intensite;
        bool censure;
    } const kSuite[] = {{u"Toute", false}, {u"Toute", false}, {u"Neutre", false}, {u"Toute", true},
                        {u"Neutre", true}, {u"Toute", false}, {u"Neutre", false}};
    // Declared outside the loop: it is the one thing the successive keeping converters share.
    ConvertisseurVoirAussiGarde::Comptes gardes;
    for (Reglage const &r : kSuite) {
        SCOPED_TRACE(to_string(UniChaine(r.intensite)) + (r.censure ? " censored" : ""));
        auto const options = Options({{kOptionAffichageSynsIntensite, UniChaine(r.intensite)}});
        // The reference is an article made with no store, under the same settings and from the
        // same records.
        ConvertisseurEssai seul(d, &motFr, contexte, true, options, r.censure);
        std::map<std::u16string, uint32_t> const attendus = ComptesVoirAussi(seul.Convertis(mot));
        // The neutral filter keeps one hyponym of three.
        EXPECT_EQ(attendus.at(u"chat"), r.intensite == std::u16string_view(u"Neutre") ? 1u : 3u);
        ConvertisseurVoirAussiGarde gardant(&gardes, nullptr, d, &motFr, contexte, options, r.censure);
        EXPECT_EQ(ComptesVoirAussi(gardant.Convertis(mot)), attendus);
    }
    // The keys are pairs, and only the group number is wanted; the same group may appear once for
    // each of its settings.
    std::set<uint32_t> gardesGroupes;
    for (auto const &[cle, compte] : gardes)
        gardesGroupes.insert(cle.first);
    EXPECT_EQ(gardesGroupes, std::set<uint32_t>{10}) << "the marked group and the one cut by depth are counted again";
}

// The see-also levels under hyponyms, kept by one article, write in the next
// ones what each article writes building them alone, whatever the settings;
// a level that read a mark, or holds a word the module does not know (its
// link is made for the headword), is built again by every article.
TEST_F(ConvertisseurSynonymes, SeeAlsoLevelsKeptAcrossArticlesWriteWhatLevelsBuiltAloneWrite)
{
    d.M(3, 2, true);
    // Group 10: a strong, a weak and a neutral hyponym. Group 11: a marked
    // list beside a plain one. Group 12: a word without a number.
    d.groupes[10] = d.G(3, {d.L({d.S(u"siamois", 150), d.S(u"persan", 250), d.S(u"angora", 50)})});
    d.groupes[11] = d.G(3, {d.L({d.S(u"chartreux", 51)}), d.L({d.S(u"sphynx", 52), d.S(u"bengal", 53)}, {3})});
    // "gouttière" has word number 0, the case of a word the module does not know; "abyssin" beside
    // it has a number, so a single such word is enough to keep the level out of the store.
    d.groupes[12] = d.G(3, {d.L({d.S(u"gouttière"), d.S(u"abyssin", 56)})});
    d.hyponymes[1] = {10};
    d.hyponymes[2] = {11};
    d.hyponymes[3] = {12};
    // Here the synonyms are themselves hyponyms (byte 3), so their own hyponyms become levels
    // attached under each of them instead of entries in a list.
    auto const mot = MotAvecSuperSens(
        d.code, {d.G(3, {d.L({d.S(u"chat", 40, 1), d.S(u"matou", 41, 2), d.S(u"minet", 42, 3)})})}, u"Félins");

    struct Reglage {
        char16_t const *intensite;
        char16_t const *tri;
        bool censure;
    } const kSuite[] = {{u"Toute", u"Pertinence", false}, {u"Toute", u"Pertinence", false},
                        {u"Neutre", u"Pertinence", false}, {u"Toute", u"Alphabetique", false},
                        {u"Toute", u"Longueur", true},     {u"Forte", u"Longueur", false},
                        {u"Toute", u"Pertinence", false}};
    ConvertisseurVoirAussiGarde::Niveaux gardes;
    // Holds the address of the first level kept, without owning it. It stays comparable after that
    // article is gone because the store keeps the level alive.
    NivSyn const *partage = nullptr;
    for (Reglage const &r : kSuite) {
        SCOPED_TRACE(to_string(UniChaine(r.intensite)) + " " + to_string(UniChaine(r.tri)) +
                     (r.censure ? " censored" : ""));
        auto const options = Options(
            {{kOptionAffichageSynsIntensite, UniChaine(r.intensite)}, {kOptionAffichageSynsTri, UniChaine(r.tri)}});
        ConvertisseurEssai seul(d, &motEn, contexte, true, options, r.censure);
        // The comparison is on the written XML, so a difference in order, separators, links or
        // counts would show up.
        std::string const attendu = to_string(seul.Convertis(mot).DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes));
        ConvertisseurVoirAussiGarde gardant(nullptr, &gardes, d, &motEn, contexte, options, r.censure);
        Impl &g = gardant.Convertis(mot);
        EXPECT_EQ(to_string(g.DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes)), attendu);
        // Three of the runs have these settings: the first records the address, and the second and
        // the last must find the same object. Other settings have levels of their own and are left
        // out.
        if (r.intensite == std::u16string_view(u"Toute") && r.tri == std::u16string_view(u"Pertinence") &&
            !r.censure) {
            auto const &syns = g.PreteSuperSens().front()->niveaux.front()->syns;
            // Looked up by word number, so the check does not depend on where the sort put "chat".
            auto const chat = std::find_if(syns.begin(), syns.end(), [](Syn const &s) { return s.noMot == 40; });
            ASSERT_NE(chat, syns.end());
            ASSERT_EQ(chat->voirAussi.size(), 1u);
            if (partage) {
                EXPECT_EQ(chat->voirAussi.front().get(), partage) << "the articles share the kept level";
            }
            partage = chat->voirAussi.front().get();
        }
    }
    std::set<uint32_t> gardesGroupes;
    for (auto const &[cle, niveau] : gardes)
        gardesGroupes.insert(cle.first);
    EXPECT_EQ(gardesGroupes, std::set<uint32_t>{10}) << "the marked group and the one with an unknown word are built again";
    // One level per settings that build it: the strong filter leaves none of
    // the headword's hyponyms, and so no level under them.
    EXPECT_EQ(gardes.size(), 4u) << "one level per group and settings";
}

TEST_F(ConvertisseurSynonymes, HyponymsOfAHyponymAttachUnderIt)
{
    d.groupes[10] = d.G(3, {d.L({d.S(u"siamois")})});
    d.hyponymes[1] = {10, 10, 99};
    // "vedette" has number 7, the headword's own, and the same key as "chat". It could get the
    // same level, so its empty see-also comes from being the headword.
    auto mot = MotAvecSuperSens(d.code, {d.G(3, {d.L({d.S(u"chat", 40, 1), d.S(u"vedette", 7, 1)})})});
    ConvertisseurEssai conv(d, &motEn, contexte, true);
    Impl &g = conv.Convertis(mot);
    auto const &niveau = g.PreteSuperSens().front()->niveaux.front();
    ASSERT_EQ(niveau->syns.size(), 2u);
    Syn const &chat = niveau->syns.front();
    ASSERT_EQ(chat.voirAussi.size(), 1u) << "each group once; a missing group skipped";
    // The level remembers the key of the synonym it was made from.
    EXPECT_EQ(chat.voirAussi.front()->provenance, 1);
    EXPECT_EQ(chat.CompteVoirAussi(), 1);
    EXPECT_TRUE(niveau->syns.back().voirAussi.empty()) << "the headword itself gets no see-also";
    // chat and vedette; the siamois shown under "chat" is not counted in the article.
    EXPECT_EQ(g.DonneNbElement(Elem(1)), 2);
}

TEST_F(ConvertisseurSynonymes, SeeAlsoArticleOfOneSynonym)
{
    d.groupes[10] = d.G(3, {d.L({d.S(u"siamois"), d.S(u"persan")})});
    d.groupes[11] = d.G(3, {d.L({d.S(u"angora")})});
    // Group 10 is repeated, so the cardinality is 2 + 1 = 3 and not 5.
    d.hyponymes[1] = {10, 11, 10};
    d.hyperonymes[1] = {11};
    struct Cas {
        char const *nom;
        DonneesSynonymes::Groupe groupe;
        uint64_t cardinalite;
    } const kCas[] = {{"hyponyms", DonneesSynonymes::kGroupe0, 3},
                      {"hyperonyms", DonneesSynonymes::kGroupe1, 1},
                      {"no group", static_cast<DonneesSynonymes::Groupe>(5), 0}};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ConvertisseurEssai conv(d, &motFr, contexte, true);
        conv.MetsRappel(conv.DonneRappel()); // the same callback
        // This form of Conv does not make a generator itself, so the callback has to be run first;
        // the end of the test shows that null comes back otherwise.
        conv.DonneRappel()();
        // The key is that of the synonym, the same as in S, and the second argument chooses
        // between its hyponyms and hyperonyms. The generator leaves the converter with the result.
        std::unique_ptr<Impl> g = conv.Conv(1, c.groupe);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(conv.Generateur(), nullptr) << "the caller owns the generator";
        // See-also synonyms are kept out of the article's counters even when they are all it
        // holds; the cardinality of the root is what gives their number.
        EXPECT_EQ(g->DonneNbElementQuOnAffichePossible(), 0);
        ASSERT_EQ(g->PreteSuperSens().size(), 1u) << "the root stays, even empty";
        // Unlike after a whole article, the flag is still up at the end when something was found.
        EXPECT_EQ(conv.EstEnTraitementVoirAussi(), c.cardinalite != 0);
        auto const &racine = g->PreteSuperSens().front()->niveaux.front();
        EXPECT_EQ(racine->provenance, 1);
        EXPECT_EQ(racine->Cardinalite(), c.cardinalite);
        for (auto const &enfant : racine->sousNiveaux)
            EXPECT_EQ(enfant->provenance, 1);
    }
    // The callback was set by the constructor but not run, so there is no generator to fill.
    ConvertisseurEssai sansGenerateur(d, &motFr, contexte, true);
    EXPECT_EQ(sansGenerateur.Conv(1, DonneesSynonymes::kGroupe0), nullptr);
}

TEST_F(ConvertisseurSynonymes, ConsolidationMergesUntitledChildren)
{
    // A French sense without synonyms whose untitled children share its kind: their
    // synonyms join it with " ; " between children.
    d.groupes[1] = d.G(0, {d.L({d.S(u"b"), d.S(u"a")})});
    d.groupes[2] = d.G(0, {d.L({d.S(u"d"), d.S(u"c")})});
    d.groupes[3] = d.G(3, {d.L({d.S(u"h")})}, u"");
    auto const options = Options({{kOptionAffichageSynsTri, kOptionAffichageSynsTriAlphabetique}});
    for (bool francais : {true, false}) {
        SCOPED_TRACE(francais ? "French" : "English");
        auto mot = std::make_shared<dicoml::SynsMotML>(d.code);
        auto sens = std::make_shared<dicoml::SynSensML>(d.code);
        sens->numero = 5;
        d.sens[5] = std::make_shared<XMLConvertisseurSynonymesML::InfoSensSyn>();
        d.sens[5]->libelle = nbk::ChaineN(u"titre");
        // Three untitled references by number. The third group is of another kind, so it cannot be
        // merged although it has no title either.
        for (uint32_t n : {1u, 2u, 3u})
            sens->groupes.Ajoute({nbk::ChaineN(), n});
        mot->sens.Ajoute(sens);
        ConvertisseurEssai conv(d, francais ? &motFr : &motEn, contexte, true, options);
        Impl &g = conv.Convertis(mot);
        auto const &niveau = g.PreteSuperSens().front()->niveaux.front();
        // The untitled kind-0 groups at the head of the children are merged into
        // the sense; the hyponym group stays a child.
        EXPECT_EQ(niveau->sousNiveaux.size(), 1u);
        EXPECT_EQ(niveau->sousNiveaux.front()->type, Elem(1));
        if (francais) {
            EXPECT_EQ(Textes(niveau->syns), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
            // The semicolon, with a no-break space before it, sits on "b", the last synonym of the
            // first group. It marks where c and d, from the second group, begin.
            EXPECT_EQ(Separateurs(niveau->syns), (std::vector<std::u16string>{u", ", u"\u00A0; ", u", ", u""}));
        } else {
            EXPECT_EQ(Textes(niveau->syns), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
            // In English the merge is the same, but the border between the two groups is not
            // shown.
            EXPECT_EQ(Separateurs(niveau->syns), (std::vector<std::u16string>{u", ", u", ", u", ", u""}));
        }
    }
}

TEST_F(ConvertisseurSynonymes, EmptySuperSensesGoAndChildrenKeepTheirOrder)
{
    // Byte 6 is an antonym kind, so nothing of this super-sense can appear in a synonyms article.
    auto mot = MotAvecSuperSens(d.code, {d.G(6, {d.L({d.S(u"contraire")})})}, u"vide");
    auto superSens = std::make_shared<dicoml::SynSuperSensML>(d.code);
    superSens->libelle = nbk::ChaineN(u"plein");
    // The groups are entered as kinds 1, 0 and 1, so the sort has to move the middle one to the
    // front.
    superSens->groupes.Ajoute(d.G(3, {d.L({d.S(u"h1")})}, u"premier"));
    superSens->groupes.Ajoute(d.G(0, {d.L({d.S(u"s")})}, u"synonymes"));
    superSens->groupes.Ajoute(d.G(3, {d.L({d.S(u"h2")})}, u"second"));
    mot->superSens.Ajoute(superSens);
    ConvertisseurEssai conv(d, &motFr, contexte, true);
    Impl &g = conv.Convertis(mot);
    ASSERT_EQ(g.PreteSuperSens().size(), 1u) << "the super-sense of antonyms only is gone";
    EXPECT_EQ(g.PreteSuperSens().front()->titre, UniChaine(u"plein"));
    auto const &enfants = g.PreteSuperSens().front()->niveaux.front()->sousNiveaux;
    std::vector<std::u16string> titres;
    for (auto const &e : enfants)
        titres.push_back(e->titre.Texte());
    // Ordering by kind must be stable: "premier" and "second" are of the same kind and keep the
    // order in which they were entered.
    EXPECT_EQ(titres, (std::vector<std::u16string>{u"synonymes", u"premier", u"second"}));
}

TEST_F(ConvertisseurSynonymes, CensorshipOfACensorableHeadword)
{
    Vedette censurable(7, eLangue::Francais, true);
    MotResultatImpl *mot = &censurable;
    d.M(9, 2, true);
    auto structure = [&] {
        return MotAvecSuperSens(d.code, {d.G(0, {d.L({d.S(u"a"), d.S(u"b")}), d.L({d.S(u"c")}, {9})}),
                                         d.G(3, {d.L({d.S(u"h")})}, u"hypo")});
    };
    // The synonyms are a, b, c and h, and the mark on c's list is censored. With a plain headword
    // only c is hidden, which leaves 3; with a censorable one nothing is shown.
    struct Cas {
        char const *nom;
        MotResultatImpl **mot;
        bool censure;
        int affiches;
        bool superSensCensure;
    } const kCas[] = {
        {"censorship off", &mot, false, 4, false},
        {"censorship on, censorable word", &mot, true, 0, true},
        {"censorship on, plain word", &motFr, true, 3, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ConvertisseurEssai conv(d, c.mot, contexte, true, {}, c.censure);
        Impl &g = conv.Convertis(structure());
        EXPECT_EQ(g.DonneNbElementQuOnAffichePossible(), 4) << "possible counts never change";
        EXPECT_EQ(g.DonneNbElementQuOnAffiche(), c.affiches);
        // A censored super-sense is flagged but stays in the tree, unlike one without any
        // synonyms.
        ASSERT_FALSE(g.PreteSuperSens().empty());
        EXPECT_EQ(g.PreteSuperSens().front()->censure, c.superSensCensure);
    }
}

TEST_F(ConvertisseurSynonymes, CyclicGroupsAreWalkedOnce)
{
    // 1 holds 2, which holds 1 and itself: each is built once on a path.
    d.groupes[1] = d.G(0, {d.L({d.S(u"un")})}, u"g1", {}, {2});
    // Group 2 names its parent and itself, the two ways back to a group that is still open.
    d.groupes[2] = d.G(0, {d.L({d.S(u"deux")})}, u"g2", {}, {1, 2});
    // 3 holds 4 twice and 4 holds 3 twice.
    d.groupes[3] = d.G(0, {d.L({d.S(u"trois")})}, u"g3", {}, {4, 4});
    d.groupes[4] = d.G(0, {d.L({d.S(u"quatre")})}, u"g4", {}, {3, 3});
    auto mot = std::make_shared<dicoml::SynsMotML>(d.code);
    auto sens = std::make_shared<dicoml::SynSensML>(d.code);
    sens->groupes.Ajoute({nbk::ChaineN(u"t"), 1});
    sens->groupes.Ajoute({nbk::ChaineN(u"u"), 3});
    mot->sens.Ajoute(sens);
    ConvertisseurEssai conv(d, &motFr, contexte, true);
    Impl &g = conv.Convertis(mot);
    // un, deux; trois and quatre twice (the two siblings), never a group inside
    // itself.
    EXPECT_EQ(g.DonneNbElement(Elem(0)), 5);
}

TEST_F(ConvertisseurSynonymes, NoStructureOrNoGenerator)
{
    ConvertisseurEssai conv(d, &motFr, contexte, true);
    // The cast reaches the Conv without arguments, as Convertis does, but with no structure set.
    // The callback still runs, so an empty generator marked as converted is the expected result,
    // not null.
    static_cast<XMLConvertisseurOuvrageML &>(conv).Conv();
    ASSERT_NE(conv.Generateur(), nullptr);
    EXPECT_TRUE(conv.Generateur()->PreteSuperSens().empty());
    EXPECT_TRUE(conv.Generateur()->EstConverti());
}

TEST_F(ConvertisseurSynonymes, MovingSubLevelsUpForTheModules)
{
    ConvertisseurEssai conv(d, &motFr, contexte, false);
    // The moves are called directly, without a conversion, so the generator has to be made by
    // hand.
    conv.DonneRappel()();
    // Builds a level straight in the generator's own form, with no records involved; only the
    // fields the moves look at are filled.
    auto niveau = [](Elem type, std::vector<char16_t const *> syns, char16_t const *titre = u"") {
        auto n = std::make_shared<NivSyn>();
        n->type = type;
        n->titre = UniChaine(titre);
        for (auto s : syns) {
            n->syns.emplace_back();
            n->syns.back().mot = nbk::ChaineN(s);
        }
        return n;
    };
    auto parent = niveau(Elem(0), {});
    parent->sousNiveaux.push_back(niveau(Elem(4), {u"a"}));
    parent->sousNiveaux.push_back(niveau(Elem(5), {u"b"}));
    parent->sousNiveaux.push_back(niveau(Elem(4), {u"c"}));
    // Children of kind 4 give their synonyms to the parent and disappear, even when another kind
    // lies between them. The child of kind 5 stays where it is.
    conv.RemonteSousNiveauxAntonymes(parent);
    EXPECT_EQ(Textes(parent->syns), (std::vector<std::u16string>{u"a", u"c"}));
    // A middle dot after "a" marks the border between two former children, in the place where a
    // comma would join synonyms of one list.
    EXPECT_EQ(parent->syns.front().separateur, UniChaine(u"\u00A0\u00B7 "));
    EXPECT_EQ(parent->sousNiveaux.size(), 1u);

    std::list<std::shared_ptr<NivSyn>> liste;
    auto hypo = niveau(Elem(1), {u"x"});
    hypo->sousNiveaux.push_back(niveau(Elem(2), {u"y"}));
    hypo->sousNiveaux.push_back(niveau(Elem(1), {u"z"}));
    liste.push_back(hypo);
    // The children leave their parent for the list itself. The expected order is y, x, z: y is of
    // another kind and goes before its former parent x, while z, of the same kind, goes after it.
    conv.RemonteSousNiveauxHypoHyper(liste);
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste.front()->syns.front().mot, nbk::ChaineN(u"y")) << "a different kind goes before the last";
    EXPECT_EQ(liste.back()->syns.front().mot, nbk::ChaineN(u"z"));
}

namespace {

// Words whose forms need trimming, an apostrophe made typographic, or
// escaping, and links whose keys need escaping; with keeping on, the
// converter answers as a module that keeps each word's text and link does.
class ConvertisseurGardant : public ConvertisseurEssai {
public:
    using ConvertisseurEssai::ConvertisseurEssai;
    // Off, the two hooks for kept values act as if nothing were kept, and the converter makes each
    // text and link itself. It must be set before the conversion.
    bool garde = false;

protected:
    UniChaine DonneFormeParNumero(uint32_t noMot) override
    {
        std::string const n = std::to_string(noMot);
        // The remainder by 5 picks the kind of form, so five consecutive numbers meet all of them:
        // 5 gives the form with blanks and an apostrophe, 6 gives "mot6", 7 none, 8 the one with
        // characters to escape and 9 blanks only.
        switch (noMot % 5) {
        case 0:
            return UniChaine(u" l'eau\u00A0");
        case 1:
            return UniChaine(("mot" + n).c_str(), UniChaine::kCodageUTF8);
        case 2:
            return UniChaine(); // no form: the structure's own is shown
        case 3:
            return UniChaine(u"a&b <c>");
        default:
            return UniChaine(u"  "); // blanks only: no synonym
        }
    }
    // Cuts plain and no-break spaces at both ends. The emptiness checks matter for forms made of
    // blanks only, which come out empty.
    void TraiteChaine(UniChaine &texte) override
    {
        std::u16string t = texte.Texte();
        while (!t.empty() && (t.front() == u' ' || t.front() == u'\u00A0'))
            t.erase(0, 1);
        while (!t.empty() && (t.back() == u' ' || t.back() == u'\u00A0'))
            t.pop_back();
        texte = UniChaine(t);
    }
    std::optional<LienMot> DonneLienMot(uint32_t noMot) override
    {
        // Numbers 6, 13, 20 and 27 have a form but no link, so the two paths must also agree on
        // synonyms without one.
        if (noMot % 7 == 6)
            return std::nullopt; // a number naming no word
        std::string const n = std::to_string(noMot);
        LienMot lien;
        lien.fragmentEncoday = UniChaine(("FR\"frag&" + n).c_str(), UniChaine::kCodageUTF8);
        lien.clePrimaire = UniChaine(("cle<" + n).c_str(), UniChaine::kCodageUTF8);
        // The inflection key is given to even numbers only, so links are written with it and
        // without it.
        if (noMot % 2 == 0)
            lien.clePrimaireFlexion = UniChaine(("flex>" + n).c_str(), UniChaine::kCodageUTF8);
        lien.attributs = noMot > 200 ? 4 : 0;
        // The frequency is the number itself, so different words differ in it when the sort goes
        // by frequency.
        lien.frequence = static_cast<int32_t>(noMot);
        return lien;
    }
    // The returned pointer leads into the map. Adding entries to a std::map does not move the
    // others, so earlier pointers stay valid while the converter lives.
    nbk::ChaineN const *DonneTexteParForme(uint32_t noMot) override
    {
        if (!garde)
            return nullptr;
        // try_emplace reports whether the number is new, so a text is prepared once. An empty
        // result is kept as well and is not prepared again.
        auto [it, nouveau] = textes.try_emplace(noMot);
        if (nouveau) {
            // The same steps in the same order as for a text made on the spot: take the form, trim
            // it, then change the apostrophe. " l'eau" with its trailing no-break space becomes
            // "l’eau".
            UniChaine texte = DonneFormeParNumero(noMot);
            TraiteChaine(texte);
            NormaliseApostrophes(texte, nullptr, u'\u2019');
            it->second = T(texte);
        }
        return it->second.EstVide() ? nullptr : &it->second;
    }
    std::shared_ptr<LienMot const> DonneLienMotPartage(uint32_t noMot) override
    {
        if (!garde)
            return XMLConvertisseurSynonymesML::DonneLienMotPartage(noMot);
        // A number naming no word keeps a null entry, so a second request returns null without
        // asking again.
        auto [it, nouveau] = liens.try_emplace(noMot);
        if (nouveau)
            if (std::optional<LienMot> lien = DonneLienMot(noMot)) {
                // The attributes are written from the link's own three keys, so this must come
                // before the link is moved into the shared object, which is const from then on.
                lien->attributsXML =
                    Impl::AttributsLien(lien->fragmentEncoday, lien->clePrimaire, lien->clePrimaireFlexion);
                it->second = std::make_shared<LienMot const>(std::move(*lien));
            }
        return it->second;
    }

private:
    std::map<uint32_t, nbk::ChaineN> textes;
    std::map<uint32_t, std::shared_ptr<LienMot const>> liens;
};

} // namespace

// A module that keeps each word's text and link attributes writes the same
// article, byte for byte, as the plain path that makes them for every synonym:
// forms shown as they are, with a display form, a prefix or a suffix, empty or
// blank, without a word, needing escapes; under each sort and intensity.
TEST_F(ConvertisseurSynonymes, TheKeptTextsAndLinksWriteTheSameArticleAsThePlainPath)
{
    // "repli" is the structure's own form, which is shown when the word has none. The display
    // form, prefix and suffix are empty unless given.
    auto syn = [&](uint32_t noMot, char16_t const *affichee = u"", char16_t const *prefixe = u"",
                   char16_t const *suffixe = u"", char16_t const *forme = u"repli") {
        auto s = std::make_shared<dicoml::SynML>(d.code);
        s->noMot = noMot;
        s->formeAffichee = nbk::ChaineN(affichee);
        s->prefixe = nbk::ChaineN(prefixe);
        s->suffixe = nbk::ChaineN(suffixe);
        s->forme = nbk::ChaineN(forme);
        return s;
    };
    std::vector<std::shared_ptr<StructureSyn>> syns;
    // Thirty numbers in a row cover each kind of form and of link, and numbers with and without
    // the inflection key.
    for (uint32_t no = 1; no <= 30; ++no)
        syns.push_back(syn(no));
    // The one word above 200, and so the one the "Faible" filter can keep by its strength.
    syns.push_back(syn(205));
    // 11, 16 and 21 all have plain forms of the kind "mot11", so what changes is the added display
    // form, prefix or suffix alone. They come again after the bare synonyms of the same numbers,
    // so a kept text must not carry over such additions.
    syns.push_back(syn(11, u"affichée"));
    syns.push_back(syn(16, u"", u"se "));
    syns.push_back(syn(21, u"", u"", u" (fam.)"));
    syns.push_back(syn(0, u"sans mot"));
    // Word 12 has no form, and here the structure has none either, so there is nothing to show.
    syns.push_back(syn(12, u"", u"", u"", u""));
    // The group of byte 6 gives the antonyms article something to write; word 28 has a form that
    // needs escaping.
    auto const mot = MotAvecSuperSens(d.code, {d.G(1, {d.L(syns)}), d.G(6, {d.L({syn(26), syn(28)})})});

    for (char16_t const *tri : {u"Pertinence", u"Alphabetique", u"Longueur", u"Frequence"})
        for (char16_t const *intensite : {u"Toute", u"Faible", u"Neutre"})
            for (bool synonymes : {true, false}) {
                SCOPED_TRACE(to_string(UniChaine(tri)) + " " + to_string(UniChaine(intensite)) +
                             (synonymes ? " syn" : " ant"));
                auto const options = Options({{UniChaine(kOptionAffichageSynsTri), UniChaine(tri)},
                                              {UniChaine(kOptionAffichageSynsIntensite), UniChaine(intensite)}});
                auto article = [&](bool garde) {
                    // A new converter for each article, so the maps of kept values start empty and
                    // the plain article cannot profit from them.
                    ConvertisseurGardant conv(d, &motFr, contexte, synonymes, options);
                    conv.garde = garde;
                    Impl &a = conv.Convertis(mot);
                    // The generator's own writer (the fixture's page gives nothing).
                    return a.Impl::DonneXMLPartiel(synonymes ? XMLGenerateurGenerique::tcSynonymes
                                                             : XMLGenerateurGenerique::tcAntonymes);
                };
                // The plain path gives the reference text.
                UniChaine const simple = article(false);
                EXPECT_EQ(to_string(article(true)), to_string(simple));
                // Two empty articles would also be equal, so under the unfiltered synonyms the
                // text must contain the difficult cases: the trimmed form with its typographic
                // apostrophe, and the key and fragment of word 3 with their escapes.
                if (synonymes && std::u16string_view(intensite) == u"Toute") {
                    EXPECT_NE(simple.Texte().find(u"l\u2019eau"), std::u16string::npos);
                    EXPECT_NE(simple.Texte().find(u"cle&lt;3"), std::u16string::npos) << "keys are escaped";
                    EXPECT_NE(simple.Texte().find(u"FR&#34;frag&amp;3"), std::u16string::npos);
                }
            }
}
