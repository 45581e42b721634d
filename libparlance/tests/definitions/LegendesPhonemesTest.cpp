// The phoneme legends of the definitions article: the entries a form's
// pronunciations give through the language's converter, the legend XML (main
// phonemes first, the region and phoneme notes, the audio switch) and the
// legend document of one pronunciation that a page asks for by link, also with
// damaged link numbers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/InfoPhoneme.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/tests/fixture/PhonetiqueFixture.h"

namespace {

using Impl = XMLGenerateurDefinitionsImpl;
using dicophono::InfoPhoneme;
using outils_definitions::ErreurXML;
using outils_definitions::S;
using ::testing::Return;

// The fixture's French converter, which also describes its phonemes in the
// translation context: "tS" is one phoneme (read together), "A" is mostly
// heard in Quebec, "h" has no example, the marks have no description.
class ConvertisseurLegendes : public fixture::ConvertisseurPhonetiqueFR {
public:
    ConvertisseurLegendes(ContextePerso const &contexte, dicophono::RegionPhonetique const *quebec)
        : ConvertisseurPhonetiqueFR(contexte), quebec(quebec)
    {
    }
    nbk::ChaineN ConvertitCaractereAPI(char16_t c, std::shared_ptr<dicophono::ContexteTraduction> contexte) override
    {
        Decrit(c, contexte);
        return ConvertisseurPhonetiqueFR::ConvertitCaractereAPI(c, contexte);
    }
    nbk::ChaineN ConvertitCaractereMaison(char16_t c, std::shared_ptr<dicophono::ContexteTraduction> contexte) override
    {
        Decrit(c, contexte);
        return ConvertisseurPhonetiqueFR::ConvertitCaractereMaison(c, contexte);
    }

    // The same descriptions by code, as the variants' legend asks for them.
    bool DonneInfoSymbole(char16_t c, std::shared_ptr<InfoPhoneme> &description) override
    {
        description = Description(c);
        return description != nullptr;
    }

private:
    std::shared_ptr<InfoPhoneme> Description(char16_t c)
    {
        if (c == u'\uE000')
            return std::make_shared<InfoPhoneme>(u'\uE000', InfoPhoneme::kConsonne, nbk::ChaineN(u"tʃ"),
                                                 nbk::ChaineN(u"tS"), nbk::ChaineN(u"tchat"));
        std::shared_ptr<InfoPhoneme> d;
        if (c != u'A' && !ConvertisseurPhonetiqueFR::DonneInfoSymbole(c, d))
            return nullptr;
        nbk::ChaineN const api = ConvertisseurPhonetiqueFR::ConvertitCaractereAPI(c, nullptr);
        return std::make_shared<InfoPhoneme>(c, InfoPhoneme::kConsonne, api, nbk::ChaineN(c),
                                             c == u'h' ? nbk::ChaineN() : nbk::ChaineN(std::u16string(u"mot_") + c),
                                             c == u'A' ? quebec : nullptr);
    }
    void Decrit(char16_t c, std::shared_ptr<dicophono::ContexteTraduction> const &contexte)
    {
        if (!contexte)
            return;
        contexte->PreteObjets().Vide();
        if (c == u'_' || c == u'(' || c == u')')
            return;
        if (c == u't' && contexte->DonneCaractereSuivant() == u'S') {
            contexte->MetsPosition(contexte->DonnePosition() + 1);
            contexte->PreteObjets().Ajoute(Description(u'\uE000'));
            return;
        }
        if (std::shared_ptr<InfoPhoneme> d = Description(c))
            contexte->PreteObjets().Ajoute(d);
    }
    dicophono::RegionPhonetique const *quebec;
};

class UtilitaireLegendes : public fixture::UtilitairePhonetiqueFixture {
public:
    UtilitaireLegendes() : UtilitairePhonetiqueFixture(eLangue::Francais) {}
    void CreeConvertisseur(std::unique_ptr<dicophono::ConvertisseurPhonetique> &convertisseur,
                           ContextePerso const &contexte) const override
    {
        convertisseur = std::make_unique<ConvertisseurLegendes>(contexte, &regions[1]);
    }
};

// The notes of the guide: "a" and "S" share article 12, "t" has none.
class GenerateurLegendes : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres, bool ajax) override
    {
        return Impl::GenereXMLContenuConnexe(interface, parametres, ajax);
    }
    NotePhoneme DonneNotePhoneme(InfoPhoneme const &phoneme) const override
    {
        NotePhoneme n;
        n.phoneme = UniChaine(phoneme.symboleMaison);
        n.texte = UniChaine(u"Voir <le> guide");
        n.article = phoneme.code == u'a' || phoneme.code == u'S' ? 12 : 0;
        return n;
    }
    int32_t DonneArticleGuideRegion(dicophono::RegionPhonetique const &region) const override
    {
        return articleRegion && region.PreteBitDeRegion() == 2 ? 40 : 0;
    }
    // The index of words: a homophone's transcriptions by its number.
    std::vector<UniChaine> DonnePhonetiquesHomophone(HomophoneMorpho const &h) const override
    {
        auto const it = index.find(h.idMotHomophone);
        return it == index.end() ? std::vector<UniChaine>() : it->second;
    }
    bool articleRegion = false;
    std::map<uint64_t, std::vector<UniChaine>> index;
};

class LegendesPhonemes : public testing::Test {
protected:
    LegendesPhonemes()
    {
        g.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"chat");
        g.utilitairePhonetique = &phonetique;
        g.AjouteDefinition().texte = u"Petit félin.";
        ON_CALL(contexte.prefs, DonneAlphabetPhonetique()).WillByDefault(Return(typAlphabetPhonetique(1)));
    }
    std::shared_ptr<Impl::Morphologie> Forme(std::vector<std::pair<uint8_t, char16_t const *>> const &prononciations)
    {
        auto m = std::make_shared<Impl::Morphologie>(UniChaine(u"chat"), &g.morphologie, 0, 0, 0);
        for (auto const &[noRegion, phon] : prononciations) {
            dicophono::RegionPhonetique region;
            EXPECT_TRUE(phonetique.DonneRegionPourNo(noRegion, region));
            Impl::PhonetisationFlexion p;
            p.codeRegion = UniChaine(region.PreteIdentificateur());
            p.phonetique = phon;
            p.phonetiquesSyllabees.Ajoute(UniChaine(phon));
            p.nomFichierAudio = u"chat";
            m->phonetisations.Ajoute(p);
            m->variantesRegionales.phonetisationsParRegion[region].Ajoute(p);
        }
        m->variantesRegionales.texteExemple = m->forme;
        g.RemplisLegendesPhonemes(*m);
        return m;
    }
    std::string Lien(ParametresLien const &parametres)
    {
        UniChaine const xml = g.GenereXMLContenuConnexe(nullptr, parametres, false);
        EXPECT_EQ(ErreurXML(xml), "") << S(xml);
        return S(xml);
    }
    static std::vector<std::u16string> Symboles(Impl::LegendePhonemes const &l, bool api)
    {
        std::vector<std::u16string> r;
        for (auto const &e : l)
            r.emplace_back((api ? e.first.symboleAPI : e.first.symboleMaison).Prete());
        return r;
    }

    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    UtilitaireLegendes phonetique;
    GenerateurLegendes g{contexte, UniChaine(u"chat"), fixture::ArticleFixture()};
};

TEST_F(LegendesPhonemes, EachPronunciationGivesItsPhonemesOnceInBothAlphabets)
{
    auto const m = Forme({{0, u"Sa"}, {1, u"tSa_(t)Sa"}, {2, u""}});
    ASSERT_EQ(m->legendesMaison.size(), 3u);
    ASSERT_EQ(m->legendesAPI.size(), 3u);
    using V = std::vector<std::u16string>;
    EXPECT_EQ(Symboles(m->legendesMaison[0], false), (V{u"S", u"a"}));
    EXPECT_EQ(Symboles(m->legendesAPI[0], true), (V{u"ʃ", u"a"}));
    // tS is read as one phoneme; the repeated a and S are listed once; the t
    // between parentheses is optional; the marks have no entry.
    Impl::LegendePhonemes const &l = m->legendesMaison[1];
    EXPECT_EQ(Symboles(l, false), (V{u"tS", u"a", u"t", u"S"}));
    EXPECT_EQ(Symboles(m->legendesAPI[1], true), (V{u"tʃ", u"a", u"t", u"ʃ"}));
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].second.position, i);
        EXPECT_EQ(l[i].second.principal, 1);
        EXPECT_EQ(l[i].second.optionnel, i == 2 ? 1 : 0) << i;
    }
    EXPECT_TRUE(m->legendesMaison[2].empty());
    // Without services nothing is filled.
    g.utilitairePhonetique = nullptr;
    auto const sans = Forme({{0, u"Sa"}});
    ASSERT_EQ(sans->legendesMaison.size(), 1u);
    EXPECT_TRUE(sans->legendesMaison[0].empty());
}

Impl::EntreeLegende Entree(char16_t code, char16_t const *symbole, char16_t const *exemple, uint64_t position,
                           bool principal, dicophono::RegionPhonetique const *region = nullptr, bool optionnel = false)
{
    Impl::PositionPhoneme p;
    p.position = position;
    p.principal = principal;
    p.optionnel = optionnel;
    return Impl::EntreeLegende(InfoPhoneme(code, InfoPhoneme::kConsonne, nbk::ChaineN(symbole),
                                           nbk::ChaineN(symbole), nbk::ChaineN(exemple), region),
                               p);
}

TEST_F(LegendesPhonemes, LegendXmlMainPhonemesFirstThenNotes)
{
    dicophono::RegionPhonetique const *qc = &phonetique.regions[1];
    dicophono::RegionPhonetique const *neutre = &phonetique.DonneRegionNeutre();
    Impl::LegendePhonemes const entrees = {
        Entree(u't', u"t", u"tas", 3, false),
        Entree(u'a', u"a", u"patte", 1, true),
        Entree(u'h', u"h", u"", 0, true),             // no example: left out
        Entree(u'S', u"S", u"chat", 0, true, neutre), // the default region: no region text
        Entree(u'A', u"A", u"pâte", 2, false, qc, true),
        Entree(u'B', u"B", u"bâ", 4, false, qc),
    };
    UniChaine sortie;
    g.GenereXMLLegendePhonemes(sortie, entrees);
    std::string const xml = S(sortie);
    std::string const attendu =
        "<legende_phoneme><phonemes type=\"\">"
        "<phoneme apf=\"S\" region=\"\" est_optionnel=\"0\"><exemple>chat</exemple>\n"
        "<phoneme_liste_audios fichiers=\"chat.mp3\"/></phoneme>"
        "<phoneme apf=\"a\" region=\"\" est_optionnel=\"0\"><exemple>patte</exemple>\n"
        "<phoneme_liste_audios fichiers=\"patte.mp3\"/></phoneme>"
        "<separateur />"
        "<phoneme apf=\"A\" region=\"Québec\" est_optionnel=\"1\"><exemple>pâte</exemple>\n"
        "<phoneme_liste_audios fichiers=\"pâte.mp3\"/></phoneme>"
        "<phoneme apf=\"t\" region=\"\" est_optionnel=\"0\"><exemple>tas</exemple>\n"
        "<phoneme_liste_audios fichiers=\"tas.mp3\"/></phoneme>"
        "<phoneme apf=\"B\" region=\"Québec\" est_optionnel=\"0\"><exemple>bâ</exemple>\n"
        "<phoneme_liste_audios fichiers=\"bâ.mp3\"/></phoneme>"
        "</phonemes></legende_phoneme>"
        // One note for the region two phonemes name, without a guide article.
        "<note_region langueGuide=\"\" idArticle=\"\" surligner=\"\" >Surtout au Québec</note_region>"
        // a and S share article 12: one note; t's article 0 gives none.
        "<note_phoneme  phoneme=\"S\" langueGuide=\"" +
        S(Impl::LangueHrefSelonLangue(eLangue::Francais)) +
        "\" idArticle=\"12\" surligner=\"\">Voir &lt;le&gt; guide</note_phoneme>";
    EXPECT_EQ(xml, attendu);

    // International alphabet, a guide article for Quebec. (The fixture's
    // settings cannot switch the audio off.)
    ON_CALL(contexte.prefs, DonneAlphabetPhonetique()).WillByDefault(Return(typAlphabetPhonetique(2)));
    g.articleRegion = true;
    Impl::LegendePhonemes api = entrees;
    api[1].first.symboleAPI = nbk::ChaineN(u"ɑ<");
    sortie = UniChaine();
    g.GenereXMLLegendePhonemes(sortie, api);
    std::string const xml2 = S(sortie);
    EXPECT_NE(xml2.find("<phoneme apf=\"ɑ&lt;\""), std::string::npos) << xml2;
    EXPECT_NE(xml2.find("<note_region langueGuide=\"" + S(Impl::LangueHrefSelonLangue(eLangue::Francais)) +
                        "\" idArticle=\"40\" surligner=\"\" >"),
              std::string::npos)
        << xml2;

    // Only main phonemes: no separator; nothing kept: no phonemes element.
    sortie = UniChaine();
    g.GenereXMLLegendePhonemes(sortie, {entrees[1], entrees[3]});
    EXPECT_EQ(S(sortie).find("<separateur />"), std::string::npos);
    sortie = UniChaine();
    g.GenereXMLLegendePhonemes(sortie, {entrees[4]});
    EXPECT_EQ(S(sortie).find("<separateur />"), std::string::npos) << "no main phoneme, no separator";
    sortie = UniChaine();
    g.GenereXMLLegendePhonemes(sortie, {entrees[2]});
    EXPECT_EQ(S(sortie), "<legende_phoneme></legende_phoneme>");
}

TEST_F(LegendesPhonemes, LegendDocumentOfOnePronunciation)
{
    // Two French pronunciations alike, then Quebec's: the page numbers the
    // distinct ones, so pronunciation 1 is Quebec's.
    auto m = Forme({{1, u"Sa"}, {1, u"Sa"}, {2, u"SA"}});
    g.morphologie.AjouteMorpho(m);
    std::string const zero = Lien({{"typeContenu", "legendePhonetique"}, {"indexMorpho", "0"}, {"indexPhon", "0"}});
    EXPECT_NE(zero.find("<desactive_surveillance_clic_mot/><contenu_legende_phonetique><legende_phoneme>"),
              std::string::npos)
        << zero;
    EXPECT_NE(zero.find("<exemple>mot_a</exemple>"), std::string::npos) << zero;
    EXPECT_EQ(zero.find("mot_A"), std::string::npos) << zero;
    std::string const un = Lien({{"typeContenu", "legendePhonetique"}, {"indexMorpho", "0"}, {"indexPhon", "1"}});
    EXPECT_NE(un.find("<phoneme apf=\"A\" region=\"Québec\""), std::string::npos) << un;
    EXPECT_NE(un.find("Surtout au Québec</note_region>"), std::string::npos) << un;
    // The international alphabet's legend.
    ON_CALL(contexte.prefs, DonneAlphabetPhonetique()).WillByDefault(Return(typAlphabetPhonetique(2)));
    std::string const api = Lien({{"typeContenu", "legendePhonetique"}, {"indexMorpho", "0"}, {"indexPhon", "0"}});
    EXPECT_NE(api.find("<phoneme apf=\"ʃ\""), std::string::npos) << api;

    // Damaged or out-of-range numbers: an empty legend frame, or nothing when
    // a parameter is missing.
    struct Cas {
        char const *nom;
        ParametresLien parametres;
        bool cadre;
    } const kCas[] = {
        {"pronunciation beyond", {{"typeContenu", "legendePhonetique"}, {"indexMorpho", "0"}, {"indexPhon", "2"}},
         true},
        {"form beyond", {{"typeContenu", "legendePhonetique"}, {"indexMorpho", "5"}, {"indexPhon", "0"}}, true},
        {"negative", {{"typeContenu", "legendePhonetique"}, {"indexMorpho", "0"}, {"indexPhon", "-1"}}, true},
        {"huge", {{"typeContenu", "legendePhonetique"}, {"indexMorpho", "0"}, {"indexPhon", "99999999999999"}}, true},
        {"empty", {{"typeContenu", "legendePhonetique"}, {"indexMorpho", ""}, {"indexPhon", ""}}, true},
        {"bytes", {{"typeContenu", "legendePhonetique"}, {"indexMorpho", "\xff"}, {"indexPhon", "\xc3"}}, true},
        {"letters", {{"typeContenu", "legendePhonetique"}, {"indexMorpho", "0"}, {"indexPhon", "1x"}}, true},
        {"no pronunciation", {{"typeContenu", "legendePhonetique"}, {"indexMorpho", "0"}}, false},
        {"no form", {{"typeContenu", "legendePhonetique"}, {"indexPhon", "0"}}, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::string const xml = c.cadre ? Lien(c.parametres) : S(g.GenereXMLContenuConnexe(nullptr, c.parametres, false));
        if (c.cadre) {
            EXPECT_NE(xml.find("<contenu_legende_phonetique></contenu_legende_phonetique>"), std::string::npos)
                << xml;
        } else {
            EXPECT_EQ(xml, "");
        }
    }
    // Legends shorter than the pronunciations (a form filled elsewhere) give
    // no legend rather than a read past them.
    m->legendesMaison.resize(1);
    m->legendesAPI.resize(1);
    std::string const court = Lien({{"typeContenu", "legendePhonetique"}, {"indexMorpho", "0"}, {"indexPhon", "1"}});
    EXPECT_NE(court.find("<contenu_legende_phonetique></contenu_legende_phonetique>"), std::string::npos) << court;
}

// The homophones of the legend of one pronunciation: those the index
// pronounces otherwise are left out with their duplicates, the others keep
// their order, with the place they sound alike; a pronunciation the form does
// not have lists none.
TEST_F(LegendesPhonemes, TheLegendListsTheHomophonesOfThatPronunciation)
{
    auto m = Forme({{1, u"Sa"}, {2, u"SA"}});
    auto homophone = [](char16_t const *mot, uint64_t id, char16_t const *region = u"") {
        Impl::HomophoneMorpho h;
        h.motHomophone = mot;
        h.regionHomophone = region;
        h.idMotHomophone = id;
        return h;
    };
    // Consecutive equal homophones are kept once; the same word later again.
    m->AjouteHomophone(homophone(u"chas", 1));
    m->AjouteHomophone(homophone(u"chas", 1));
    m->AjouteHomophone(homophone(u"shah", 2, u"Québec"));
    m->AjouteHomophone(homophone(u"châle", 3));
    m->AjouteHomophone(homophone(u"chas", 1));
    m->AjouteHomophone(homophone(u"a<b", 4));
    ASSERT_EQ(m->homophones.Taille(), 5u);
    g.index = {{1, {UniChaine(u"Sa")}}, {2, {UniChaine(u"Sa"), UniChaine(u"SA")}}, {3, {UniChaine(u"Sal")}},
               {4, {UniChaine(u"SA")}}};
    g.morphologie.AjouteMorpho(m);
    auto homophones = [&](char const *phon) {
        std::string const xml = Lien({{"typeContenu", "legendePhonetique"}, {"indexMorpho", "0"}, {"indexPhon", phon}});
        std::size_t const debut = xml.find("<homophones>");
        std::size_t const fin = xml.find("</homophones>");
        if (debut == std::string::npos || fin == std::string::npos)
            return std::string();
        // After the legend, before the end of the legend's content.
        EXPECT_LT(xml.find("</legende_phoneme>"), debut) << xml;
        EXPECT_LT(fin, xml.find("</contenu_legende_phonetique>")) << xml;
        return xml.substr(debut, fin + 13 - debut);
    };
    EXPECT_EQ(homophones("0"), "<homophones><espace/><homophone>chas</homophone><virgule/><espace/>"
                               "<homophone>shah</homophone><espace/>(<region>Québec</region>)<virgule/><espace/>"
                               "<homophone>chas</homophone></homophones>");
    EXPECT_EQ(homophones("1"), "<homophones><espace/><homophone>shah</homophone><espace/>(<region>Québec</region>)"
                               "<virgule/><espace/><homophone>a&lt;b</homophone></homophones>");
    EXPECT_EQ(homophones("2"), "");
    // No index (or a word it lacks): no homophone is listed.
    g.index.clear();
    EXPECT_EQ(homophones("0"), "");
}

// The legend closing the bubbles of a form's regional variants: each phoneme
// of the regions' pronunciations once, by its place in the word, then by the
// region's rank; the pronunciations' bubble has no notes, the variants'
// bubble has them, under its syllable switch.
TEST_F(LegendesPhonemes, TheVariantsBubblesCloseWithTheirPhonemesLegend)
{
    // France "Sa", Quebec "SAt" and "hA": S and a at 0 and 1 in France, A at
    // 1 in Quebec after a, t at 2; h has no example.
    auto m = Forme({{1, u"Sa"}, {2, u"SAt"}, {2, u"hA"}});
    m->aVariantesRegionales = true;
    g.morphologie.AjouteMorpho(m);
    Impl::VarianteRegionalePhon const &v = m->variantesRegionales;
    ASSERT_NE(v.phonemesVariantes.DonneValeur(u'A'), nullptr);
    EXPECT_EQ(v.phonemesVariantes.DonneValeur(u'A')->position, 1u);
    EXPECT_EQ(v.phonemesVariantes.DonneValeur(u'A')->cleOrdre, 1u);
    EXPECT_EQ(v.phonemesVariantes.DonneValeur(u'S')->cleOrdre, 0u);
    EXPECT_EQ(v.phonemesVariantes.Taille(), 5u);

    std::string const legende = "<legende_phoneme_sans_titre><phonemes type=\"\">"
                                "<phoneme apf=\"S\" region=\"\" est_optionnel=\"0\"><exemple>mot_S</exemple>\n"
                                "<phoneme_liste_audios fichiers=\"mot_S.mp3\"/></phoneme>"
                                "<phoneme apf=\"a\" region=\"\" est_optionnel=\"0\"><exemple>mot_a</exemple>\n"
                                "<phoneme_liste_audios fichiers=\"mot_a.mp3\"/></phoneme>"
                                "<phoneme apf=\"A\" region=\"Québec\" est_optionnel=\"0\"><exemple>mot_A</exemple>\n"
                                "<phoneme_liste_audios fichiers=\"mot_A.mp3\"/></phoneme>"
                                "<phoneme apf=\"t\" region=\"\" est_optionnel=\"0\"><exemple>mot_t</exemple>\n"
                                "<phoneme_liste_audios fichiers=\"mot_t.mp3\"/></phoneme>"
                                "</phonemes></legende_phoneme_sans_titre>";
    std::string const prononciations = Lien({{"typeContenu", "prononciations"}, {"indexMorpho", "0"}});
    EXPECT_NE(prononciations.find("</variantes_prononciation>" + legende + "</contenu_prononciations>"),
              std::string::npos)
        << prononciations;
    std::string const variantes = Lien({{"typeContenu", "variantesPhonetiques"}, {"indexMorpho", "0"}});
    EXPECT_NE(variantes.find("</variantes_phonetiques><decoupage_syll avec_decoupage=\"0\">" + legende +
                             "<note_region langueGuide=\"\" idArticle=\"\" surligner=\"\" >Surtout au Québec"
                             "</note_region><note_phoneme  phoneme=\"S\""),
              std::string::npos)
        << variantes;
    EXPECT_NE(variantes.find("</note_phoneme></decoupage_syll></contenu_variantes_phonetiques>"), std::string::npos)
        << variantes;

    // The phonetic part's colouring is drawn in the pronunciations' bubble:
    // France's a, Quebec's A and t, h and A of "hA".
    std::map<std::u16string, std::vector<uint64_t>> const marques = {
        {u"Sa", {1}}, {u"SAt", {1, 2}}, {u"hA", {0, 1}}};
    auto colorie = [&](Impl::PhonetisationFlexion &p) {
        auto const it = marques.find(p.phonetique.Texte());
        if (it == marques.end())
            return;
        for (uint64_t position : it->second)
            p.coloriages[p.phonetique][position].estColorie = 1;
    };
    for (Impl::PhonetisationFlexion &p : m->phonetisations)
        colorie(p);
    for (auto &[region, liste] : m->variantesRegionales.phonetisationsParRegion)
        for (Impl::PhonetisationFlexion &p : liste)
            colorie(p);
    std::string const colories = Lien({{"typeContenu", "prononciations"}, {"indexMorpho", "0"}});
    EXPECT_NE(colories.find("<variante lieu=\"France\"><liste_phonetique><phonetique avec_lien_vers_phonetique=\"0\" "
                            "nomFichierAudio=\"fr/chat.mp3\"><prononciation_chaine><phon phon_maison=\"1\">"
                            "S<hl>a</hl></phon>"),
              std::string::npos)
        << colories;
    EXPECT_NE(colories.find("<phon phon_maison=\"1\">S<hl>A</hl><hl>t</hl></phon>"), std::string::npos) << colories;
    EXPECT_NE(colories.find("<phon phon_maison=\"1\"><hl>h</hl><hl>A</hl></phon>"), std::string::npos) << colories;

    // The syllabified table is the syllabified transcriptions'.
    UniChaine &xml = g.PreteXML();
    m->variantesRegionales.phonemesSyllabes.Insere(u'\uE000', {});
    xml.Vide();
    g.GenereXMLLegendePhonemePourVariante(*m, false, true);
    EXPECT_NE(S(xml).find("<phoneme apf=\"tS\""), std::string::npos) << S(xml);
    EXPECT_EQ(ErreurXML(xml), "");

    // Variants within one region only, syllables not shown: no legend.
    m->aVariantesRegionales = false;
    m->aVariantesDansRegion = true;
    std::string const dansRegion = Lien({{"typeContenu", "variantesPhonetiques"}, {"indexMorpho", "0"}});
    EXPECT_EQ(dansRegion.find("legende_phoneme"), std::string::npos) << dansRegion;
    EXPECT_NE(dansRegion.find("<variante><decoupage_syll"), std::string::npos) << dansRegion;
    std::string const sansLegende = Lien({{"typeContenu", "prononciations"}, {"indexMorpho", "0"}});
    EXPECT_EQ(sansLegende.find("legende_phoneme"), std::string::npos) << sansLegende;

    // No phoneme has a description: the legend has no phonemes element.
    m->aVariantesRegionales = true;
    m->variantesRegionales.phonemesVariantes = Impl::VarianteRegionalePhon::TablePhonemes();
    m->variantesRegionales.phonemesVariantes.Insere(u'h', {});
    m->variantesRegionales.phonemesVariantes.Insere(u'?', {});
    xml.Vide();
    g.GenereXMLLegendePhonemePourVariante(*m, true, false);
    EXPECT_EQ(S(xml), "<legende_phoneme_sans_titre></legende_phoneme_sans_titre>");
}

} // namespace
