// Related-content pages: the dispatch of each generator kind and content type to
// fake generators and services, the empty answers, and the platform options.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using libparlance::ServicesContenuConnexe;

std::string U8(UniChaine const &c)
{
    return to_string(c);
}

// Carries only a fragment and a word number; the other overrides give empty or neutral values, so
// an expected text depends on nothing else. The two fields are public because the other fakes cast
// back to this type and read them.
class MotConnexeFactice : public fixture::MotResultatNeutre {
public:
    MotConnexeFactice(std::string fragment, int32_t noMot) : fragment(std::move(fragment)), noMot(noMot) {}
    IdMot DonneIdMot() const override { return IdMot(); }
    UniChaine ChaineMot() const override { return UniChaine(fragment, UniChaine::kCodageUTF8); }
    double DonneScorePertinence(uint32_t, uint32_t) const override { return 0; }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(eLangue, InterfaceRovavo *) const override
    {
        return {};
    }
    nbk::ChaineN IdentDico() const override { return nbk::ChaineN(); }
    int32_t DonneFreqTotaleDuMot() const override { return 0; }
    UniChaine FormeCanonique() const override { return UniChaine(); }
    UniChaine FormeCanoniqueSansAffixes() const override { return UniChaine(); }
    UniChaine ChaineCategPourTri() const override { return UniChaine(); }
    int32_t NoMot() const override { return noMot; }
    // The representative number equals the word's own number, so a word built with 0 answers 0 to
    // both questions.
    int32_t NoMotRepresentant() const override { return noMot; }

    std::string fragment;
    int32_t noMot;
};

// The name is the whole point of this fake: it is printed after "@" in the answers, which lets a
// test tell which interface reached the generator: "fr", "en", "module" or "contexte".
class InterfaceConnexeFactice : public fixture::InterfaceRovavoNeutre {
public:
    explicit InterfaceConnexeFactice(std::string nom) : nom(std::move(nom)) {}
    void DonneListeMotsSansRecuperation(UniChaine const &, std::list<InterfaceRovavo_MotResultat *> &, bool, bool,
                                        bool, bool, bool, unsigned) override
    {
    }
    std::string nom;
};

// A generator that answers with its kind, the word and the parameters it got,
// and notes its destruction in the journal.
class GenerateurConnexeFactice : public XMLGenerateurGenerique {
public:
    // The journal is held by reference, so the vector passed in must outlive the generator. The
    // destructor still writes to it.
    GenerateurConnexeFactice(std::string genre, std::vector<std::string> &journal) : genre(std::move(genre)), journal(journal)
    {
    }
    // The "~" entry makes the end of the generator's life visible and ordered among the other
    // calls, so a generator that was kept alive would show up as a missing entry.
    ~GenerateurConnexeFactice() override { journal.push_back("~" + genre); }
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *mot, InterfaceRovavo *interface,
                                                 ParametresLien &parametres) override
    {
        return Texte("js", mot, interface, parametres);
    }
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres, bool drapeau) override
    {
        // A true flag would change the prefix to "xml+". The expected texts all start with "xml:",
        // so they also check that the flag arrives as false.
        return Texte(drapeau ? "xml+" : "xml", nullptr, interface, parametres);
    }
    UniChaine DonneXMLPartiel(eTypeContenu) override { return UniChaine(); }

private:
    // Builds the answer from what was really received, for example "js:historique@module mot=chat
    // contenu=historiqueComplet". The casts are unchecked and rely on each interface and word
    // having been made by the fakes in this test.
    UniChaine Texte(char const *quoi, InterfaceRovavo_MotResultat *mot, InterfaceRovavo *interface,
                    ParametresLien const &parametres) const
    {
        std::string t = std::string(quoi) + ":" + genre + "@" + static_cast<InterfaceConnexeFactice *>(interface)->nom;
        // The XML path passes no word, so " mot=" can only appear in a JavaScript answer.
        if (mot)
            t += " mot=" + static_cast<MotConnexeFactice *>(mot)->fragment;
        // Looked up with find because the parameters are const and the key may be absent; in that
        // case the text simply has no "contenu=" part.
        auto const type = parametres.find("typeContenu");
        if (type != parametres.end())
            t += " contenu=" + type->second;
        return UniChaine(t, UniChaine::kCodageUTF8);
    }
    std::string genre;
    std::vector<std::string> &journal;
};

// The services as fakes that record what they are asked.
class ServicesConnexesFactices : public ServicesContenuConnexe {
public:
    // The interface named "contexte" is only a starting point. No expected answer contains that
    // name, because the interface of the language has to be asked for afterwards.
    std::unique_ptr<InterfaceRovavo> CreeInterface(ContextePerso const &) override
    {
        journal.push_back("CreeInterface");
        return std::make_unique<InterfaceConnexeFactice>("contexte");
    }
    InterfaceRovavo *InterfaceDeLangue(InterfaceRovavo &, eLangue langue) override
    {
        journal.push_back("InterfaceDeLangue " + std::to_string(int(langue)));
        // Returns addresses of members, so the caller must not delete them and they live as long
        // as this object. Any language other than French or English gives null, which is the case
        // an unsupported language has to survive.
        return langue == eLangue::Francais ? &francais : langue == eLangue::Anglais ? &anglais : nullptr;
    }
    std::unique_ptr<InterfaceRovavo> CreeInterfaceDuModule(ContextePerso const &, eLangue langue) override
    {
        // Noted before the moduleCharge test, so an attempt that fails is in the journal too.
        journal.push_back("CreeInterfaceDuModule " + std::to_string(int(langue)));
        if (!moduleCharge)
            return nullptr;
        return std::make_unique<InterfaceConnexeFactice>("module");
    }
    std::unique_ptr<Mot> MotResultatAvecFragmentEncoday(InterfaceRovavo &, UniChaine const &fragment) override
    {
        std::string const f = U8(fragment);
        journal.push_back("Mot " + f);
        // Fragments that begin with "zero" get word number 0, the fake's way of saying that the
        // word is not in the dictionary. "zero1" gives 0 while "chat" gives 7.
        return std::make_unique<MotConnexeFactice>(f, f.starts_with("zero") ? 0 : 7);
    }
    Generateur DonneGenerateurSynonymes(InterfaceRovavo &, Mot &, ParametresLien const &) override
    {
        return Nouveau("synonymes");
    }
    Generateur DonneGenerateurDefImpl(InterfaceRovavo &, Mot &, ParametresLien) override { return Nouveau("definitions"); }
    Generateur DonneGenerateurHistorique(InterfaceRovavo &, Mot &, ParametresLien) override
    {
        return Nouveau("historique");
    }
    Generateur DonneGenerateurOuvrageImpl(InterfaceRovavo &) override { return Nouveau("ouvrage"); }
    Generateur DonneGenerateurConjugParams(InterfaceRovavo &, Mot &, ParametresLien) override
    {
        return Nouveau("conjugaisons");
    }
    // Cuts the text at each space. For "pomme de terre" (14 characters) the pieces start at 0, 6
    // and 9 and end at 5, 8 and 14, which gives three words. An empty text gives no word, and two
    // spaces in a row would give a word with an empty fragment.
    std::vector<std::unique_ptr<Mot>> IdentifieMotsPourMultimot(ContextePerso const &, UniChaine const &texte,
                                                                eLangue) override
    {
        journal.push_back("IdentifieMots " + U8(texte));
        std::vector<std::unique_ptr<Mot>> mots;
        std::string const t = U8(texte);
        std::size_t debut = 0;
        while (debut < t.size()) {
            std::size_t fin = t.find(' ', debut);
            // The last word has no space after it, so the end of the text closes it. The next
            // start is then past the size and the loop stops.
            if (fin == std::string::npos)
                fin = t.size();
            mots.push_back(std::make_unique<MotConnexeFactice>(t.substr(debut, fin - debut), 1));
            debut = fin + 1;
        }
        return mots;
    }
    UniChaine XMLTraductionMultiMots(InterfaceRovavo &interface, std::vector<std::unique_ptr<Mot>> const &mots,
                                     UniChaine const &texte, eLangue langue,
                                     libparlance::DemandeTraductionMultiMots const &demande) override
    {
        std::string t = "traduction@" + static_cast<InterfaceConnexeFactice &>(interface).nom + " " + U8(texte) +
                        " langue=" + std::to_string(int(langue)) + " mots=" + std::to_string(mots.size()) + " options=";
        // Written as one digit per flag in order, so "10001" means that the first and the last of
        // five flags are set.
        for (bool o : demande.optionsRecherche)
            t += o ? "1" : "0";
        // The two tables are written one after the other with no separator, so the expected text
        // shows keys, values and order but not which table a key came from.
        for (auto const &[cle, valeur] : demande.options)
            t += " " + U8(cle) + "=" + U8(valeur);
        for (auto const &[cle, valeur] : demande.affichage)
            t += " " + U8(cle) + "=" + U8(valeur);
        return UniChaine(t, UniChaine::kCodageUTF8);
    }
    UniChaine XMLFiltresMultiMots(InterfaceRovavo &, ParametresLien const &options,
                                  libparlance::TableOptionsContenu const &table, eLangue langue,
                                  ParametresLien const &contenu) override
    {
        // at() throws when "vedette" or "typeContenu" is missing, so this must only be called once
        // both are known to be present. A call without them would fail the test instead of giving
        // a plausible text.
        std::string t = "filtres vedette=" + options.at("vedette") + " langue=" + std::to_string(int(langue)) +
                        " contenu=" + contenu.at("typeContenu");
        for (auto const &[cle, valeur] : table)
            t += " " + U8(cle) + "=" + U8(valeur);
        return UniChaine(t, UniChaine::kCodageUTF8);
    }
    UniChaine XMLDefinitionsMultiples(InterfaceRovavo &, std::vector<std::unique_ptr<Mot>> mots) override
    {
        std::string t = "definitionsMultiples";
        for (auto const &m : mots)
            t += " " + static_cast<MotConnexeFactice &>(*m).fragment;
        return UniChaine(t, UniChaine::kCodageUTF8);
    }
    // The generator parameters come by value, which is what allows operator[] here: it may insert
    // an empty "requete" into the copy without touching the caller's map.
    UniChaine XMLRechercheAvancee(InterfaceRovavo &interface, ParametresLien generateur,
                                  ParametresLien const &) override
    {
        return UniChaine("rechercheAvancee@" + static_cast<InterfaceConnexeFactice &>(interface).nom + " requete=" +
                             generateur["requete"],
                         UniChaine::kCodageUTF8);
    }
    libparlance::PrefsAffichageContenu DonnePrefsAffichage(ContextePerso const &) override { return prefs; }
    // Keeps the type number and the XML unchanged in the result, so a test can rebuild the exact
    // HTML expected. An empty XML leaves "html", the number and a trailing space.
    UniChaine ConvertirXMLAdaptatifVersHTML(XMLGenerateurGenerique::eTypeContenu type, UniChaine const &xml) override
    {
        return UniChaine("html " + std::to_string(int(type)) + " " + U8(xml), UniChaine::kCodageUTF8);
    }

    // Shared by the five generator factories. The creation is noted first, then the generator gets
    // a reference to this same journal for its destruction entry.
    Generateur Nouveau(std::string genre)
    {
        journal.push_back("Generateur " + genre);
        return std::make_unique<GenerateurConnexeFactice>(std::move(genre), journal);
    }

    std::vector<std::string> journal;
    InterfaceConnexeFactice francais{"fr"};
    InterfaceConnexeFactice anglais{"en"};
    // Set to false to make CreeInterfaceDuModule return null, as when the module cannot be loaded.
    bool moduleCharge = true;
    libparlance::PrefsAffichageContenu prefs;
};

// Installs the fake services through a process-wide setting before each test and puts the earlier
// ones back afterwards. Without the restoration, the setting would keep pointing at a fixture
// member that is destroyed with the test.
class ContenuConnexe : public testing::Test {
protected:
    void SetUp() override { precedents = libparlance::MetsServicesContenuConnexe(&services); }
    void TearDown() override { libparlance::MetsServicesContenuConnexe(precedents); }

    // A link holds two query strings inside one map: one chooses the language, generator and
    // fragment, the other the content type. Values nested inside them therefore need one more
    // level of percent-encoding.
    static ParametresLien Lien(std::string generateur, std::string contenu)
    {
        return {{"parametresGenerateur", std::move(generateur)}, {"parametresContenu", std::move(contenu)}};
    }
    std::string Partiel(ParametresLien const &lien) { return U8(libparlance::DonneXMLPartielContenuConnexe(contexte, lien)); }
    std::string JavaScript(ParametresLien const &lien)
    {
        return U8(libparlance::DonneJavaScriptMiseAJourDynamique(contexte, lien));
    }

    // NiceMock keeps calls without an expectation from printing warnings, since these tests look
    // at the services and not at the context.
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    ServicesConnexesFactices services;
    ServicesContenuConnexe *precedents = nullptr;
};

struct CasGenerateur {
    char const *nom;
    char const *typeGen;
    char const *attendu;
};

// The content type is the same in each row, so the generator can only have been chosen from
// typeGen.
CasGenerateur const kCasGenerateurs[] = {
    {"Synonymes", "genSynonymes", "xml:synonymes@fr contenu=synonymes"},
    {"Definitions", "genDefinitions", "xml:definitions@fr contenu=synonymes"},
    {"Historique", "genHistorique", "xml:historique@fr contenu=synonymes"},
    {"Ouvrage", "genOuvrage", "xml:ouvrage@fr contenu=synonymes"},
    {"Conjugaisons", "genConjugaisons", "xml:conjugaisons@fr contenu=synonymes"},
};

TEST_F(ContenuConnexe, ChaqueGenerateurDonneSonContenuPuisEstDetruit)
{
    for (CasGenerateur const &c : kCasGenerateurs) {
        SCOPED_TRACE(c.nom);
        // One fixture serves all the rows, so the journal has to be emptied for the exact
        // comparison below to hold from the second row on.
        services.journal.clear();
        ParametresLien const lien =
            Lien(std::string("langue=fr&typeGen=") + c.typeGen + "&leFragment=chat", "typeContenu=synonymes");
        EXPECT_EQ(Partiel(lien), c.attendu);
        // Takes the kind between "xml:" and "@". In "xml:synonymes@fr" the "@" is at 13, so 9
        // characters from position 4 give "synonymes".
        std::string const genre = std::string(c.attendu).substr(4, std::string(c.attendu).find('@') - 4);
        // Compares the whole sequence, so an extra call or a changed order fails too. The last
        // entry shows that the generator is destroyed before the call returns, after its text has
        // been taken.
        EXPECT_EQ(services.journal, (std::vector<std::string>{"CreeInterface", "InterfaceDeLangue 1", "Mot chat",
                                                              "Generateur " + genre, "~" + genre}));
    }
}

TEST_F(ContenuConnexe, LangueAnglaiseEtInterfaceDeLaLangue)
{
    EXPECT_EQ(Partiel(Lien("langue=en&typeGen=genSynonymes&leFragment=cat", "typeContenu=synonymes")),
              "xml:synonymes@en contenu=synonymes");
}

struct CasVide {
    char const *nom;
    ParametresLien lien;
};

TEST_F(ContenuConnexe, ParametresIncompletsOuLangueInconnueDonnentDuVide)
{
    // Each row spoils one thing: a missing half of the link, an unsupported or absent language, an
    // unknown generator, no fragment, or a content type that the multi-word generator does not
    // handle.
    CasVide const cas[] = {
        {"SansContenu", {{"parametresGenerateur", "langue=fr&typeGen=genSynonymes&leFragment=chat"}}},
        {"SansGenerateur", {{"parametresContenu", "typeContenu=synonymes"}}},
        {"Allemand", Lien("langue=de&typeGen=genSynonymes&leFragment=chat", "typeContenu=synonymes")},
        {"SansLangue", Lien("typeGen=genSynonymes&leFragment=chat", "typeContenu=synonymes")},
        {"GenerateurInconnu", Lien("langue=fr&typeGen=genInconnu&leFragment=chat", "typeContenu=synonymes")},
        {"SansFragmentNiCas", Lien("langue=fr&typeGen=genSynonymes", "typeContenu=synonymes")},
        {"MultiMotsSansTypeConnu", Lien("langue=fr&typeGen=genMultiMots&leFragment=x", "typeContenu=synonymes")},
    };
    for (CasVide const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Partiel(c.lien), "");
        EXPECT_EQ(JavaScript(c.lien), "");
        // Empty here means entirely empty, without even the XML declaration that a successful
        // complete answer starts with.
        EXPECT_TRUE(libparlance::DonneXMLCompletContenuConnexe(contexte, c.lien, OptionsXSL()).EstVide());
        // The HTML is the conversion of an empty XML.
        EXPECT_EQ(U8(libparlance::DonneHTMLPourAffichage(contexte, c.lien, false, OptionsXSL::kPresentationNative,
                                                         false)),
                  "html " + std::to_string(int(XMLGenerateurGenerique::ExtraitTypeContenu(c.lien, false))) + " ");
    }
}

TEST_F(ContenuConnexe, SansServicesToutEstVide)
{
    // TearDown still restores the earlier services, since it uses the pointer saved in SetUp and
    // not the one set here.
    libparlance::MetsServicesContenuConnexe(nullptr);
    ParametresLien const lien = Lien("langue=fr&typeGen=genSynonymes&leFragment=chat", "typeContenu=synonymes");
    EXPECT_EQ(Partiel(lien), "");
    EXPECT_EQ(JavaScript(lien), "");
    EXPECT_TRUE(libparlance::DonneHTMLPourAffichage(contexte, lien, true, OptionsXSL::kPresentationNative, false)
                    .EstVide());
    // The fake object still exists but is no longer installed, so an entry here would mean that an
    // old pointer was used.
    EXPECT_TRUE(services.journal.empty());
}

TEST_F(ContenuConnexe, DefinitionsMultiples)
{
    // With a fragment, the definitions generator answers even for multiple definitions.
    EXPECT_EQ(Partiel(Lien("langue=fr&typeGen=genDefinitions&leFragment=chat",
                           "typeContenu=definitionsMultiples&fragments=a,b")),
              "xml:definitions@fr contenu=definitionsMultiples");
    // Without one, each fragment of the list that is a dictionary word, in order.
    services.journal.clear();
    // The empty item between the two commas is never looked up, hence no bare "Mot " in the
    // journal. "zero1" is looked up, gets number 0 and is left out of the answer.
    EXPECT_EQ(Partiel(Lien("langue=fr&typeGen=genDefinitions",
                           "typeContenu=definitionsMultiples&fragments=chien,zero1,,chat")),
              "definitionsMultiples chien chat");
    EXPECT_EQ(services.journal, (std::vector<std::string>{"CreeInterface", "InterfaceDeLangue 1", "Mot chien",
                                                          "Mot zero1", "Mot chat"}));
}

// The number after "langue=" is the enumerator's value, 2 for English and 1 for French. In the
// one-word case the text "pomme" is still passed on, and only the word list arrives empty.
TEST_F(ContenuConnexe, TraductionMultiMots)
{
    // "laTrad" is percent-encoded inside the decoded query string.
    EXPECT_EQ(Partiel(Lien("langue=en&typeGen=genMultiMots", "typeContenu=traductionMultimot&laTrad=pomme%2520de%2520terre")),
              "traduction@en pomme de terre langue=2 mots=3 options=10001 kOptionMultiMotsFusionnerFlexions=1 "
              "kOptionAffichageRAMasquerColonne=1 kOptionAffichageRAForcerEntete=1");
    // One word alone is forgotten.
    EXPECT_EQ(Partiel(Lien("langue=fr&typeGen=genMultiMots", "typeContenu=traductionMultimot&laTrad=pomme")),
              "traduction@fr pomme langue=1 mots=0 options=10001 kOptionMultiMotsFusionnerFlexions=1 "
              "kOptionAffichageRAMasquerColonne=1 kOptionAffichageRAForcerEntete=1");
    // Without laTrad there is nothing to translate, and the answer is empty instead of a
    // translation of an empty text.
    EXPECT_EQ(Partiel(Lien("langue=fr&typeGen=genMultiMots", "typeContenu=traductionMultimot")), "");
}

TEST_F(ContenuConnexe, FiltresMultiMotsEtRechercheAvancee)
{
    // The nested options are escaped so that their "=" and "&" survive the first split:
    // "vedette%3Dpomme%26tri%3D2" becomes "vedette=pomme&tri=2", which is then parsed in turn.
    EXPECT_EQ(Partiel(Lien("langue=fr&typeGen=genMultiMots&parametresOptions=vedette%3Dpomme%26tri%3D2",
                           "typeContenu=filtresMultimot")),
              "filtres vedette=pomme langue=1 contenu=filtresMultimot kOptionMultiMotsPasDeCacheIntegree=1");
    // With no vedette the services must not be asked at all, as the fake would throw on the
    // missing key.
    EXPECT_EQ(Partiel(Lien("langue=fr&typeGen=genMultiMots&parametresOptions=tri%3D2", "typeContenu=filtresMultimot")),
              "");
    EXPECT_EQ(Partiel(Lien("langue=en&typeGen=genRechercheAvancee&requete=abc", "typeContenu=filtresRA")),
              "rechercheAvancee@en requete=abc");
    // The same request with a content type that belongs to another generator gives nothing:
    // generator and type have to match.
    EXPECT_EQ(Partiel(Lien("langue=en&typeGen=genRechercheAvancee&requete=abc", "typeContenu=filtresMultimot")), "");
}

TEST_F(ContenuConnexe, JavaScriptParLInterfaceDuModule)
{
    ParametresLien const lien = Lien("langue=fr&typeGen=genHistorique&leFragment=chat", "typeContenu=historiqueComplet");
    EXPECT_EQ(JavaScript(lien), "js:historique@module mot=chat contenu=historiqueComplet");
    // This path asks for the module's own interface and uses neither CreeInterface nor
    // InterfaceDeLangue, unlike the XML path.
    EXPECT_EQ(services.journal, (std::vector<std::string>{"CreeInterfaceDuModule 1", "Mot chat", "Generateur historique",
                                                          "~historique"}));
    services.moduleCharge = false;
    EXPECT_EQ(JavaScript(lien), "");
    // Loaded again so that the empty answer on the next line comes from the generator kind and not
    // from the missing module.
    services.moduleCharge = true;
    EXPECT_EQ(JavaScript(Lien("langue=fr&typeGen=genMultiMots&leFragment=x", "typeContenu=filtresMultimot")), "");
}

TEST_F(ContenuConnexe, XMLCompletEtHTML)
{
    services.prefs.plateforme = UniChaine(u"linux");
    ParametresLien const lien = Lien("langue=fr&typeGen=genSynonymes&leFragment=chat", "typeContenu=synonymes");
    std::string const complet = U8(libparlance::DonneXMLCompletContenuConnexe(contexte, lien, OptionsXSL()));
    EXPECT_THAT(complet, testing::StartsWith("<?xml"));
    EXPECT_THAT(complet, testing::HasSubstr("xml:synonymes@fr contenu=synonymes"));

    // With the first flag true the XML itself comes back, without conversion. The call further
    // down differs only in that flag, so its HTML must wrap exactly this text.
    std::string const xml =
        U8(libparlance::DonneHTMLPourAffichage(contexte, lien, true, OptionsXSL::kPresentationDefautSecondaire, false));
    EXPECT_THAT(xml, testing::StartsWith("<?xml"));
    EXPECT_THAT(xml, testing::HasSubstr("xml:synonymes@fr"));
    std::string const html =
        U8(libparlance::DonneHTMLPourAffichage(contexte, lien, false, OptionsXSL::kPresentationDefautSecondaire, false));
    EXPECT_EQ(html, "html " + std::to_string(int(XMLGenerateurGenerique::tcSynonymes)) + " " + xml);
}

// One row of the platform table: the inputs, then the expected value of each option group, the CSS
// class names and the CSS rules written as "property:value".
struct CasPlateforme {
    char const *nom;
    char16_t const *plateforme;
    bool macOS11;
    bool degradesMobile;
    unsigned ajustements, javaScript, supplementaires, degrades;
    std::vector<std::string> noms;
    std::vector<std::string> paires;
};

class OptionsPlateformeContenuConnexe : public testing::TestWithParam<CasPlateforme> {};

TEST_P(OptionsPlateformeContenuConnexe, Table)
{
    CasPlateforme const &c = GetParam();
    libparlance::PrefsAffichageContenu prefs;
    // The font preferences are set the same way for each row, yet only the two mac rows expect
    // them back as rules, with 15 turned into "15px". The other rows check that they are ignored.
    prefs.plateforme = UniChaine(c.plateforme);
    prefs.macOS11OuPlus = c.macOS11;
    prefs.policeDictionnaires = UniChaine(u"Avenir Next");
    prefs.taillePoliceDictionnaires = 15;
    OptionsXSL const o = libparlance::OptionsXSLPourPlateforme(prefs, OptionsXSL::kPresentationDefautPhylactere,
                                                               c.degradesMobile);
    EXPECT_EQ(o.PreteOptionsXSLAjustements()->MesInfos(), c.ajustements);
    EXPECT_EQ(o.PreteOptionsXSLJavaScript()->MesInfos(), c.javaScript);
    EXPECT_EQ(o.PreteOptionsXSLSupplementaires()->MesInfos(), c.supplementaires);
    EXPECT_EQ(o.PreteOptionsXSLDegrades()->MesInfos(), c.degrades);
    std::vector<std::string> noms;
    for (UniChaine const &n : o.PreteListeClassesCSS())
        noms.push_back(U8(n));
    // Vector equality also checks the order of the class names, as it does for the rules below.
    EXPECT_EQ(noms, c.noms);
    std::vector<std::string> paires;
    for (auto const &p : o.PreteListeReglesCSS())
        paires.push_back(U8(p.first) + ":" + U8(p.second));
    EXPECT_EQ(paires, c.paires);
    // These three do not depend on the row: they hold even for a platform that the options do not
    // know.
    EXPECT_EQ(o.DonneFormatAffichage(), OptionsXSL::kFormatPhylactere);
    EXPECT_EQ(o.DonneEtatEntetePrincipal(), OptionsXSL::kEnteteDefile);
    EXPECT_EQ(o.DonneOptionPresentation(), OptionsXSL::kPresentationDefautPhylactere);
}

// Rows are paired to isolate a flag. The macOS 11 flag moves the supplementary value from 0 to 64
// on mac but leaves it at 0 on "android", and the gradient flag moves the iPad from 0 to 3 but has
// no effect on mac, Windows or Linux.
CasPlateforme const kCasPlateformes[] = {
    {"Mac", u"mac", false, true, 4, 5, 0, 0, {}, {"font-family:Avenir Next", "font-size:15px"}},
    {"MacOS11", u"mac", true, false, 4, 5, 64, 0, {}, {"font-family:Avenir Next", "font-size:15px"}},
    {"Windows", u"windows", false, true, 1, 5, 0, 0, {}, {}},
    {"Linux", u"linux", false, true, 2, 5, 0, 0, {}, {}},
    {"IPadSansDegrades", u"ipad", false, false, 80, 2, 96, 0, {"ajustementsPhylactere", "ajustementsiPad"}, {}},
    {"IPadDegrades", u"ipad", false, true, 80, 2, 96, 3, {"ajustementsPhylactere", "ajustementsiPad"}, {}},
    {"IPhone", u"iphone", false, true, 72, 2, 64, 3, {"ajustementsPhylactere", "ajustementsiPhone"}, {}},
    {"Autre", u"android", true, true, 0, 0, 0, 0, {}, {}},
};

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cas, OptionsPlateformeContenuConnexe, testing::ValuesIn(kCasPlateformes),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(OptionsPoliceEtModeContenuConnexe, SelonLesPreferences)
{
    libparlance::PrefsAffichageContenu prefs;
    // Untouched preferences give the regular font and light mode, even with no platform chosen.
    OptionsXSL o = libparlance::OptionsXSLPourPlateforme(prefs, OptionsXSL::kPresentationNative, false);
    EXPECT_EQ(o.DonneStylePolice(), OptionsXSL::kPoliceReguliere);
    EXPECT_EQ(o.DonneModeAffichage(), OptionsXSL::kModeClair);
    prefs.affichagePolice = 2;
    prefs.modeSombre = true;
    // Computed again because the options are a result of the preferences at the time of the call;
    // changing prefs afterwards does not alter the earlier object.
    o = libparlance::OptionsXSLPourPlateforme(prefs, OptionsXSL::kPresentationNative, false);
    EXPECT_EQ(o.DonneStylePolice(), OptionsXSL::kPoliceAvenir);
    EXPECT_EQ(o.DonneModeAffichage(), OptionsXSL::kModeSombre);
}

// With true the type is read straight from the "typeContenu" key; with false it is read from the
// query string stored under "parametresContenu". A missing or unknown type gives tcAucun.
TEST(ExtraitTypeContenuConnexe, DirectOuParLesParametresDeContenu)
{
    EXPECT_EQ(XMLGenerateurGenerique::ExtraitTypeContenu({{"typeContenu", "filtresRA"}}, true),
              XMLGenerateurGenerique::tcFiltresRA);
    EXPECT_EQ(XMLGenerateurGenerique::ExtraitTypeContenu({}, true), XMLGenerateurGenerique::tcAucun);
    EXPECT_EQ(XMLGenerateurGenerique::ExtraitTypeContenu({{"typeContenu", "inconnu"}}, true),
              XMLGenerateurGenerique::tcAucun);
    EXPECT_EQ(XMLGenerateurGenerique::ExtraitTypeContenu({{"parametresContenu", "typeContenu=traductionMultimot"}}, false),
              XMLGenerateurGenerique::tcTraductionMultimot);
    // The key is present but at the wrong level for this mode, so it must be ignored.
    EXPECT_EQ(XMLGenerateurGenerique::ExtraitTypeContenu({{"typeContenu", "filtresRA"}}, false),
              XMLGenerateurGenerique::tcAucun);
}

} // namespace
