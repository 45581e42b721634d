/*
 * A test fills the public tables of Interface, keyed by word number, and the search then asks
 * Interface instead of a real dictionary module. A hit from analogies carries a number, which
 * motsParNumero turns into a Mot and articles into an ArticleFactice, while details adds what is
 * known of that one hit. A lookup that misses leaves the list as it was or gives an empty text or
 * a null pointer. Counters and the appels log record what was asked. While a StPagesFactices
 * lives, the converter's page maker builds Page objects.
 */
#pragma once

// Fakes for the tests of the multi-word search: query words placed in the query,
// a lexical interface answering from tables that a test fills, and a page maker
// installed for the life of a test.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <string>
#include <tuple>

#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/articles/XMLGenerateurEtymologie.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/prisms/AnalogieLocution.h"
#include "libparlance/tests/fixture/GenerateurSansPage.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace multimots {

// A word of the query: its text, its number and the stretch [debut, fin) of the
// query it covers.
class Mot : public fixture::MotResultatImplNeutre {
public:
    // Without ident, French gives "FR" and every other language gives "EN", so a word of a third
    // language needs its own ident. For example Mot(u"chat", 7, 0, 4, eLangue::Francais) covers
    // units 0 to 3 and gets "FR". The number is passed twice to the base class.
    Mot(char16_t const *texte, int32_t noMot, int16_t debut, int16_t fin, eLangue langue = eLangue::Anglais,
        uint32_t masque = 0, char16_t const *ident = nullptr)
        : MotResultatImplNeutre(UniChaine(texte), UniChaine(), UniChaine(u"n."), UniChaine(), 1, {}, 0, 0, masque, 0,
                                debut, fin, noMot, noMot, kMotResNormal,
                                nbk::ChaineN(ident ? ident : (langue == eLangue::Francais ? u"FR" : u"EN")), nullptr),
          langue(langue)
    {
    }
    // The copy takes the translations and every settable field with it, so a caller may change or
    // delete it without touching the test's table.
    InterfaceRovavo_MotResultat *Clone() const override { return new Mot(*this); }
    eLangue DonneLangue() const override { return langue; }
    typeMotRes DonneTypeMot() const override { return typeMot ? *typeMot : MotResultatImplNeutre::DonneTypeMot(); }
    // The prefix shows which method a text in the output came from: "chat" gives "frag:chat" here
    // and plain "chat" from ChaineMot.
    UniChaine DonneFragmentEncoday(bool) const override { return UniChaine(u"frag:") + ChaineMot(); }
    int32_t DonneFreqTotaleDuMot() const override { return frequence; }
    bool VientDeDicoPerso() const override { return perso; }
    bool EstCensurable() const override { return censurable; }
    bool EstPrefixe() const override { return prefixe; }
    int32_t DonneCategCombi() const override { return categCombi; }
    UniChaine ChaineCategAuLong() const override { return UniChaine(u"nom"); }
    // Word number 0 is refused even when accepte is true, so a Mot meant to take part in a search
    // needs a nonzero number.
    bool AcceptePourRechercheMultimot() const override { return accepte && NoMot() != 0; }
    // Keeps the translations whose language is the one asked for, in the order the test added
    // them. The interface argument is ignored, and each result is a fresh clone owned by the
    // returned vector.
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(eLangue cible,
                                                                         InterfaceRovavo *) const override
    {
        std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> r;
        for (Mot const &t : traductions)
            if (t.DonneLangue() == cible)
                r.emplace_back(t.Clone());
        return r;
    }

    eLangue langue;
    int32_t frequence = 0;
    bool perso = false;
    bool censurable = false;
    bool prefixe = false;
    bool accepte = true;
    int32_t categCombi = 5;
    // Mot is still an incomplete type here. std::vector allows that for a member, whereas a plain
    // Mot or a std::optional<Mot> would not compile.
    std::vector<Mot> traductions;
    // While this is empty, DonneTypeMot falls back on the answer of the base class.
    std::optional<typeMotRes> typeMot;
};

using DefinitionPourIndex = XMLGenerateurDefinitionsImpl::DefinitionPourIndex;
using FormulationPourIndex = XMLGenerateurDefinitionsImpl::FormulationPourIndex;
using LocutionPourIndex = XMLGenerateurDefinitionsImpl::LocutionPourIndex;

// A sense of an article: its wordings (kind 1) and its other texts (kind 2), in order.
inline DefinitionPourIndex Sens(std::initializer_list<std::pair<int, char16_t const *>> textes)
{
    // Both text fields get the same words, so a reader of either one sees the same thing.
    // Sens({{1, u"petit chat"}, {2, u"un chat dort"}}) gives one sense with two entries, of type 1
    // and then type 2.
    DefinitionPourIndex d;
    for (auto [type, texte] : textes) {
        FormulationPourIndex f;
        f.type = type;
        f.texte = UniChaine(texte);
        f.texteComplet = UniChaine(texte);
        d.formulations.push_back(f);
    }
    return d;
}

// An article as the definitions generator lists it.
struct Article {
    std::list<DefinitionPourIndex> definitions;
    std::list<LocutionPourIndex> locutions;
    diacro::ListeInfoEtymologieUtilisateur etymologies;
};

class ArticleFactice : public fixture::GenerateurSansPage<XMLGenerateurDefinitionsImpl> {
public:
    // The parameter has the same name as the member and has already been moved from when the body
    // runs, so the body must go through this->article to see the data.
    ArticleFactice(ContextePerso const &contexte, Article article)
        : GenerateurSansPage<XMLGenerateurDefinitionsImpl>(contexte), article(std::move(article))
    {
        // An etymology generator is made only when the test supplied etymologies; otherwise the
        // member stays as the base class left it.
        if (!this->article.etymologies.EstVide())
            generateurEtymologie =
                std::make_shared<XMLGenerateurEtymologieImpl>(contexte, nullptr, nullptr, this->article.etymologies);
    }
    bool EstNonPertinentSelonMarques(Marques const &) override { return false; }
    void CompleteLocutionFautivePourMarque(LocutionFautivePourMarque &) override {}
    UniChaine DonneTypeCategorieLocution(uint32_t) override { return UniChaine(); }
    bool EstLocutionASurlignerSelonLangue(UniChaine const &) const override { return false; }
    bool EstExcluDuHasard() override { return false; }
    void DonneListeDefinitions(std::list<DefinitionPourIndex> &liste) override
    {
        // Appends copies after whatever the caller's list already holds, so the same article can
        // be listed several times with the same result.
        liste.insert(liste.end(), article.definitions.begin(), article.definitions.end());
    }
    void DonneListeLocutionsEtProverbes(std::list<LocutionPourIndex> &liste) override
    {
        liste.insert(liste.end(), article.locutions.begin(), article.locutions.end());
    }
    Article article;
};

using SynonymesFactices = fixture::GenerateurSansPage<XMLGenerateurSynonymesImpl>;

// A lexical interface whose module operations answer from tables.
class Interface : public InterfaceRovavoImpl {
public:
    // The context is kept by reference as well as passed to the base class. It must outlive this
    // object, because the generators made later are built from it.
    explicit Interface(ContextePerso const &contexte) : InterfaceRovavoImpl(contexte, nullptr), contexte(contexte) {}

    // ---- The index ----
    void DonneAnalogiesMot(InterfaceRovavo_MotResultat const *mot, std::list<indexdefloc::AnalogieMot> &liste,
                           unsigned) override
    {
        // The call is logged before the lookup, so a word without hits still leaves a trace. The
        // lookup uses find because operator[] would add an empty entry to the table.
        appels.push_back("analogies");
        auto it = analogies.find(mot->NoMot());
        if (it != analogies.end())
            liste.insert(liste.end(), it->second.begin(), it->second.end());
    }
    void DonneLocutionsNoMot(int32_t noMot, std::list<int32_t> &nos, unsigned) override
    {
        appels.push_back("locutions");
        auto it = locutions.find(noMot);
        if (it != locutions.end())
            nos.insert(nos.end(), it->second.begin(), it->second.end());
    }
    InterfaceRovavo_MotResultat *DonneMotAnalogie(indexdefloc::AnalogieMot const &a,
                                                  indexdefloc::InfoLocutionAnalogie &d) override
    {
        ++motsAnalogie;
        // The details are reset first, so a caller that reuses one variable for several hits does
        // not keep those of the previous hit.
        d = indexdefloc::InfoLocutionAnalogie();
        // The position is not part of the key. Occurrence(12, 3, 0, 1) and Occurrence(12, 3, 0, 4)
        // therefore both read the details stored under {12, 3, 0}.
        auto det = details.find({a.noMot, a.typeRelation, a.noSecondaire});
        if (det != details.end())
            d = det->second;
        // The details may be filled in even when no word has this number and the result is null.
        // The cast is there because the table is keyed by a signed number.
        auto it = motsParNumero.find(static_cast<int32_t>(a.noMot));
        return it == motsParNumero.end() ? nullptr : it->second.Clone();
    }
    void DonneFormesASurligner(InterfaceRovavo_MotResultat const *mot, std::set<UniChaine> &formes) override
    {
        ++formesDemandees;
        // The word's own text is offered even without a table entry; formesEnPlus only adds to it,
        // and the set drops duplicates.
        formes.insert(mot->ChaineMot());
        auto it = formesEnPlus.find(mot->NoMot());
        if (it != formesEnPlus.end())
            formes.insert(it->second.begin(), it->second.end());
    }

    // ---- The articles ----
    XMLGenerateurDefinitions *DonneGenerateurDef(InterfaceRovavo_MotResultat const *mot, bool, bool,
                                                 PreferencesOuvrage const &, PreferencesDefinition const &) override
    {
        // Counts requests, including those for words without an article, which get a null pointer.
        ++articlesLus;
        auto it = articles.find(mot->NoMot());
        return it == articles.end() ? nullptr : new ArticleFactice(contexte, it->second);
    }
    void DonneGenerateurSynAnt(InterfaceRovavo_MotResultat const *mot, bool, XMLGenerateurSynonymes **syn,
                               XMLGenerateurSynonymes **ant, PreferencesOuvrage const &,
                               OptionsAffichage const &) override
    {
        ++synonymesLus;
        // Builds one generator from one table, or gives null when the word has no entry. Synonyms
        // and antonyms differ only in the table and in the flag passed on.
        auto fais = [&](std::map<int32_t, std::vector<std::vector<std::u16string>>> const &table, bool synonymes) {
            auto it = table.find(mot->NoMot());
            // The cast gives both return statements the same type, without which the lambda's
            // return type could not be deduced.
            if (it == table.end())
                return static_cast<XMLGenerateurSynonymes *>(nullptr);
            auto *g = new SynonymesFactices(contexte, nbk::TriChaineNLocale::IdentLocalePourLangue(mot->DonneLangue()),
                                            {}, synonymes, false);
            // All groups go under a single super sense, one level for each. An entry {{u"gai",
            // u"joyeux"}, {u"content"}} gives two levels, holding two words and one.
            auto super = std::make_shared<XMLGenerateurSynonymesImpl::SynSuperSens>();
            for (auto const &groupe : it->second) {
                auto niveau = std::make_shared<XMLGenerateurSynonymesImpl::NivSyn>();
                for (auto const &texte : groupe) {
                    XMLGenerateurSynonymesImpl::Syn s;
                    s.mot = nbk::ChaineN(texte);
                    niveau->syns.push_back(s);
                }
                super->niveaux.push_back(niveau);
            }
            g->PreteSuperSens().push_back(super);
            return static_cast<XMLGenerateurSynonymes *>(g);
        };
        // Either output pointer may be null, and that list is then not built. A pointer that is
        // given is written in all cases, with null when the table has nothing.
        if (syn)
            *syn = fais(groupesSynonymes, true);
        if (ant)
            *ant = fais(groupesAntonymes, false);
    }

    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &, uint32_t,
                                                          nbk::ChaineN const &) override
    {
        return nullptr;
    }
    // The same object answers for every language, and DonneMotResultatPourNoMot ignores its
    // language argument too. Words of different languages therefore need different numbers in the
    // tables.
    InterfaceRovavo *DonneInterfaceRovavoPourLangue(eLangue) override { return this; }
    void DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &, std::set<UniChaine> &) override {}
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int noMot, eLangue, bool, bool) override
    {
        auto it = motsParNumero.find(noMot);
        return it == motsParNumero.end() ? nullptr : it->second.Clone();
    }
    void PrepareMotResultat(InterfaceRovavo_MotResultat *) override {}
    UniChaine DonneChaineMotPourNoMot(int, eLangue) override { return UniChaine(); }
    UniChaine DonneChaineCategPourNoMot(int, eLangue, bool *) override { return UniChaine(); }
    int32_t DonneClasseMot(InterfaceRovavo_MotResultat const *) override { return 0; }

    UniChaine DonneResumePourMotEtOuvrage(InterfaceRovavo_MotResultat const *mot, unsigned int type,
                                          unsigned short) override
    {
        ++resumesDemandes;
        // A set keeps the distinct kinds asked for, while resumesDemandes counts every request.
        typesResume.insert(type);
        auto it = resumes.find(mot->NoMot());
        return it == resumes.end() ? UniChaine() : it->second;
    }

    ContextePerso const &contexte;
    std::map<int32_t, std::list<indexdefloc::AnalogieMot>> analogies;
    std::map<int32_t, std::list<int32_t>> locutions;
    std::map<std::tuple<uint32_t, uint8_t, uint16_t>, indexdefloc::InfoLocutionAnalogie> details;
    std::map<int32_t, std::set<UniChaine>> formesEnPlus;
    std::map<int32_t, Article> articles;
    std::map<int32_t, std::vector<std::vector<std::u16string>>> groupesSynonymes;
    std::map<int32_t, std::vector<std::vector<std::u16string>>> groupesAntonymes;
    std::vector<std::string> appels;
    int motsAnalogie = 0;
    int formesDemandees = 0;
    int articlesLus = 0;
    int synonymesLus = 0;
    std::map<int32_t, UniChaine> resumes;
    // The key decides what a lookup finds, whatever number the Mot itself carries. Mot has no
    // default constructor, so entries are added with emplace or insert, not with operator[].
    std::map<int32_t, Mot> motsParNumero;
    int resumesDemandes = 0;
    std::set<unsigned> typesResume;
};

// The page the tests read: the results and what the converter set.
class Page : public fixture::GenerateurSansPage<XMLGenerateurMultiMotsImpl> {
public:
    using GenerateurSansPage<XMLGenerateurMultiMotsImpl>::GenerateurSansPage;
    // Returns the derived type, so a cloned page is still a Page.
    XMLGenerateurMultiMotsImpl *Clone() const override { return new Page(*this); }
};

// A hit of the index: the word occurs at a position of entry index of kind type
// in the article of noMot.
inline indexdefloc::AnalogieMot Occurrence(uint32_t noMot, uint8_t type, uint16_t index, uint8_t position,
                                           eLangue langue = eLangue::Anglais, uint8_t indicateurs = 0)
{
    // Index and position are narrow unsigned numbers: a position goes up to 255, and 256 would
    // arrive as 0.
    indexdefloc::AnalogieMot a;
    a.MetsLangue(langue);
    a.noMot = noMot;
    a.typeRelation = type;
    a.noSecondaire = index;
    a.position = position;
    a.indicateurs = indicateurs;
    return a;
}

// Installs the page maker and the engine's conversion for the life of the object.
class StPagesFactices {
public:
    StPagesFactices()
    {
        XMLConvertisseurMultiMots::MetsFabriquePage(
            [](ContextePerso &contexte, UniChaine const &requete) { return new Page(contexte, requete); });
        XMLConvertisseurMultiMots::MetsConversion(&XMLConvertisseurMultiMots::ConversionMoteur);
    }
    // Both settings are emptied, not put back to what they were before, so two of these objects
    // should not overlap in time.
    ~StPagesFactices()
    {
        XMLConvertisseurMultiMots::MetsFabriquePage({});
        XMLConvertisseurMultiMots::MetsConversion({});
    }
    // Copying is forbidden because the end of a copy would empty the settings while the first
    // object is still in use.
    StPagesFactices(StPagesFactices const &) = delete;
    StPagesFactices &operator=(StPagesFactices const &) = delete;
};

} // namespace multimots
