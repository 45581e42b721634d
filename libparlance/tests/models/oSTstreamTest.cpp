// The engine's text stream rendered as HTML: codes of the reader's table,
// escaping of every plain character outside verbatim spans, line breaks and
// trimming, French typography, links and phonetic spans through a language
// module's phonetic service.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/tests/fixture/PhonetiqueFixture.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/models/oSTstream.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

// Renders one coded string with a new stream and a fake context, so that no marks carry over
// between cases. The language defaults to English, which adds no typographic spaces; the French
// cases have to ask for theirs.
nbk::ChaineN Html(std::u16string_view code, eLangue langue = eLangue::Anglais,
                  oSTstream::eTypPref pref = oSTstream::kSortieDefaut)
{
    ::testing::NiceMock<fixture::ContextePersoFake> perso;
    oSTstream flux(pref);
    flux << nbk::ChaineN(code.data(), code.size());
    return flux.DonneChaineHTML(perso, langue);
}

// Gives a standard string, which the tests can compare directly with their literals.
std::u16string Texte(nbk::ChaineN const &c)
{
    return std::u16string(c.Prete());
}

TEST(oSTstreamCodes, TheTableLetters)
{
    struct Cas {
        char const *nom;
        // In these strings \v is the code character and the letter after it selects the mark: a
        // capital opens, the matching small letter closes. M and C stand alone and have no closing
        // letter.
        char16_t const *code;
        char16_t const *html;
    } const kCas[] = {
        {"gras", u"\vGa\vg", u"<b>a</b>"},
        {"italique", u"\vIa\vi", u"<i>a</i>"},
        {"souligne", u"\vSa\vs", u"<u>a</u>"},
        {"exemple", u"\vEa\ve", u"<contenu-ex>a</contenu-ex>"},
        {"article", u"\vLa\vl", u"<article>a</article>"},
        {"attention", u"\vRa\vr", u"<article type=\"attention\">a</article>"},
        {"etiquette", u"\vTa\vt", u"<etiquette type=\"attention\">a</etiquette>"},
        {"remarque", u"\vQa\vq", u"<etiquette type=\"titre_remarque\">a</etiquette>"},
        {"guide", u"\vVa\vv", u" <voir_guide>a</voir_guide>"},
        {"lien", u"\vJa\vj", u"<article_lien>a</article_lien>"},
        {"notes", u"a\vMb", u"a<pour_notes_slmt/>b"},
        {"conjugaison", u"a\vCb", u"a<lien_conjugaison_focus/>b"},
        {"verbatim", u"\vX<br/>\vx", u"<br/>"},
        // Letters outside the table go with their code character.
        {"lettreInconnue", u"a\vAb\vZc\v1d", u"abcd"},
        {"codeEnFin", u"a\v", u"a"},
        // The second code character is the first one's letter: both go.
        {"deuxCodesDeSuite", u"a\v\vGb\vg", u"aGb</b>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Texte(Html(c.code)), std::u16string(c.html));
    }
}

TEST(oSTstreamCodes, LinkState)
{
    oSTstream flux;
    // The state is -1 outside a link and 1 once J has been read. It changes as text is streamed
    // in, before any rendering.
    EXPECT_EQ(flux.Etat(), -1);
    flux << nbk::ChaineN(u"\vJlien");
    EXPECT_EQ(flux.Etat(), 1);
    flux << nbk::ChaineN(u"\vj");
    EXPECT_EQ(flux.Etat(), -1);
    // The plain text comes back without the codes, which are kept apart from it as marks.
    EXPECT_EQ(flux.DonneChaine(), nbk::ChaineN(u"lien"));
}

TEST(oSTstreamHtml, EveryPlainCharacterOutsideVerbatimIsEscaped)
{
    struct Cas {
        char const *nom;
        // Verbatim spans nest: after two X and one x the text is still copied as it is, and only
        // the second x brings escaping back. An x with nothing open changes nothing, so the text
        // after it is escaped as usual. A span left open runs to the end of the text, where the
        // final line break is still trimmed.
        char16_t const *code;
        char16_t const *html;
    } const kCas[] = {
        {"dansLeGras", u"\vGa<b\vg", u"<b>a&lt;b</b>"},
        {"horsDuGras", u"a<b", u"a&lt;b"},
        // Markup typed in a document and quoted by an explanation stays text.
        {"baliseDuDocument", u"« <img src=x onerror=\"alert(1)\"> »",
         u"« &lt;img src=x onerror=&quot;alert(1)&quot;&gt; »"},
        {"autres", u"a&b'c/d", u"a&amp;b&#x27;c&#x2F;d"},
        // The engine's own markup inside a verbatim span is copied as it is.
        {"listeDeMarques", u"voir \vX<liste type=\"marque\"><m>fam.</m></liste>\vx.",
         u"voir <liste type=\"marque\"><m>fam.</m></liste>."},
        {"verbatimEmboite", u"\vX<a>\vX<b>\vx<c>\vx<d>", u"<a><b><c>&lt;d&gt;"},
        {"fermetureSansOuverture", u"\vx<a>", u"&lt;a&gt;"},
        {"verbatimNonFerme", u"\vX<a>\n", u"<a>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Texte(Html(c.code)), std::u16string(c.html));
    }
}

TEST(oSTstreamHtml, LineBreaksTrimmingAndFinalFullStop)
{
    struct Cas {
        char const *nom;
        // Breaks are trimmed at both ends before the full stops are looked at: in the first case
        // the two stops become last only once the final break is gone, and are then reduced to
        // one. Carriage return and line feed each give a break of their own, so a pair gives two.
        // Inside a verbatim span a line feed stays a line feed.
        char16_t const *code;
        char16_t const *html;
    } const kCas[] = {
        {"debutEtFin", u"\n\nTexte..\n", u"Texte."},
        {"crlf", u"a\r\nb", u"a<br /><br />b"},
        {"verbatim", u"\vXa\nb\vx", u"a\nb"},
        {"unSeulPoint", u".", u"."},
        {"deuxPointsSeuls", u"..", u"."},
        {"marquesApresLesRetours", u"\n\vGa\vg\n", u"<b>a</b>"},
        {"vide", u"", u""},
        {"queDesRetours", u"\n\r\n", u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Texte(Html(c.code)), std::u16string(c.html));
    }
    // Rendering leaves the stream as it was: the same text twice.
    ::testing::NiceMock<fixture::ContextePersoFake> perso;
    oSTstream flux;
    flux << nbk::ChaineN(u"\vGa\vg..");
    nbk::ChaineN const une = flux.DonneChaineHTML(perso, eLangue::Francais);
    EXPECT_EQ(flux.DonneChaineHTML(perso, eLangue::Francais), une);
    // Both marks are still in the stream after two renderings, so trimming and replacing must work
    // on something other than the stream's own text and marks.
    EXPECT_EQ(flux.NbMarques(), 2u);
    // The overload that fills a UniChaine must give the same text as the one that returns its
    // result.
    UniChaine sortie;
    flux.DonneChaineHTML(perso, sortie, eLangue::Francais);
    EXPECT_EQ(nbk::ChaineN(sortie), une);
}

TEST(oSTstreamHtml, FrenchTypography)
{
    struct Cas {
        char const *nom;
        // A narrow space tag goes before the question mark, exclamation mark, semicolon and
        // closing guillemet, and after the opening guillemet; a colon gets U+00A0 instead. Nothing
        // is added where a space already stands, after http or https in either case, or in the
        // text of a link.
        char16_t const *code;
        char16_t const *francais;
    } const kCas[] = {
        {"question", u"Vraiment?", u"Vraiment<nnbsp/>?"},
        {"exclamationPointVirgule", u"Oui! non;", u"Oui<nnbsp/>! non<nnbsp/>;"},
        {"guillemetsCollés", u"«mot»", u"«<nnbsp/>mot<nnbsp/>»"},
        {"guillemetsEspacés", u"« mot »", u"« mot »"},
        {"deuxPoints", u"Note: voir", u"Note\u00A0: voir"},
        {"deuxPointsApresBlanc", u"Note : voir", u"Note : voir"},
        {"adresse", u"http://x.fr https://y.fr HTTP://z", u"http:&#x2F;&#x2F;x.fr https:&#x2F;&#x2F;y.fr HTTP:&#x2F;&#x2F;z"},
        {"dansUnLien", u"\vJVoir: ici?\vj", u"<article_lien>Voir: ici?</article_lien>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Texte(Html(c.code, eLangue::Francais)), std::u16string(c.francais));
    }
    // English gets no added spaces.
    EXPECT_EQ(Texte(Html(u"Really? «word» Note: see", eLangue::Anglais)), u"Really? «word» Note: see");
}

TEST(oSTstreamHtml, ManyMarksAndOddInput)
{
    // One hundred thousand marks on fifty thousand characters. Each repetition renders as 8
    // characters: 3 for the opening tag, 1 for the letter and 4 for the closing tag.
    std::u16string code;
    for (int i = 0; i < 50000; ++i)
        code += u"\vGa\vg";
    nbk::ChaineN const html = Html(code);
    EXPECT_EQ(html.size(), 50000u * 8u);
    // Lone surrogates and unbalanced codes are kept as text, never as markup.
    EXPECT_EQ(Texte(Html(u"\xD800<\vG\xDC00")), std::u16string(u"\xD800&lt;<b>\xDC00"));
    EXPECT_EQ(Texte(Html(u"\vg\vi<a>\vI")), std::u16string(u"</b></i>&lt;a&gt;<i>"));
    // Markup inside a phonetic span, in a link (found by the fuzz harness). The
    // text before the span is governed by the span's mark, not the link's.
    EXPECT_EQ(Texte(Html(u"\vJlien: http:<i\vP<i>\vp\vj", eLangue::Francais)),
              std::u16string(u"<article_lien>lien\u00A0: http:&lt;i[&lt;i&gt;]</article_lien>"));
}

// A module whose phonetic service writes its notation in capitals (house
// alphabet) or behind "api:" (international alphabet).
class ConvertisseurMajuscules : public dicophono::ConvertisseurPhonetique {
public:
    using ConvertisseurPhonetique::ConvertisseurPhonetique;
    // The conversions of single characters return their input unchanged. The recognisable changes
    // are made by the two whole-string functions below, so the output tells which of them was
    // called.
    nbk::ChaineN ConvertitCaractereAPI(char16_t c, std::shared_ptr<dicophono::ContexteTraduction>) override
    {
        return nbk::ChaineN(c);
    }
    nbk::ChaineN ConvertitCaractereMaison(char16_t c, std::shared_ptr<dicophono::ContexteTraduction>) override
    {
        return nbk::ChaineN(c);
    }
    // Returns false and leaves the pointer as it was given.
    bool DonneInfoSymbole(char16_t, std::shared_ptr<dicophono::InfoPhoneme> &) override { return false; }
    // None of the expected texts holds this prefix, so a rendering that chose the international
    // alphabet by default would fail the test.
    nbk::ChaineN ConvertitAPI(nbk::ChaineN const &t) override { return nbk::ChaineN(u"api:") + t; }
    nbk::ChaineN ConvertitMaison(nbk::ChaineN const &t) override
    {
        nbk::ChaineN m(t);
        // Works on a copy and changes only a to z, in place: "se" becomes "SE", while other
        // characters keep their value and position.
        for (std::size_t i = 0; i < m.size(); ++i)
            if (m[i] >= u'a' && m[i] <= u'z')
                m.MetsCarAIndex(static_cast<char16_t>(m[i] - u'a' + u'A'), i);
        return m;
    }
};

class ServicesMajuscules : public fixture::UtilitairePhonetiqueFixture {
public:
    ServicesMajuscules() : UtilitairePhonetiqueFixture(eLangue::Francais) {}
    void CreeConvertisseur(std::unique_ptr<dicophono::ConvertisseurPhonetique> &convertisseur,
                           ContextePerso const &contexte) const override
    {
        // Counts the requests, so that the test can tell whether the service was really used.
        ++nbConvertisseurs;
        convertisseur = std::make_unique<ConvertisseurMajuscules>(contexte);
    }
    // Mutable because the function that creates converters is const.
    mutable int nbConvertisseurs = 0;
};

// A minimal language module: the overrides return empty, null or fixed values, except that the
// phonetic service depends on the flag given at construction.
class ModulePhonetique : public LibparlanceAbs {
public:
    explicit ModulePhonetique(bool avecServices) : avecServices(avecServices) {}
    void InitialiseContextePerso(ContextePerso &, bool) override {}
    void Initialise(ContextePerso &, bool) override {}
    UniChemin DonneCheminGuides() override { return {}; }
    UniChemin DonneCheminRessourcesGuides() override { return {}; }
    EmplacementFichiers *DonneEmplacementFichiers() override { return nullptr; }
    bool EstUtilisable() override { return true; }
    void Finalise() override {}
    void FinaliseFermetureInterface() override {}
    void PrendsContextePerso(ContextePerso &) override {}
    // The test relies on this being French: its English text must not find the module.
    eLangue DonneLangue() override { return eLangue::Francais; }
    bool VerifieDonnees(ContextePerso &, libparlance::ErreurChargement &) override { return true; }
    void RechargeFichiersSurDisque() override {}
    InterfaceRovavoImpl *CreeInterfaceRovavo(ContextePerso const &, InterfaceRovavoML *) override { return nullptr; }
    UniChaine DonneCategPourEntreposageExterne(UniChaine const &c) override { return c; }
    dicophono::UtilitairePhonetique *DonneServicesPhonetiques() override
    {
        // Null stands for a module without phonetic services. Otherwise the pointer is to a
        // member, so it is valid only as long as the module lives.
        return avecServices ? &services : nullptr;
    }
    bool avecServices;
    ServicesMajuscules services;
};

TEST(oSTstreamHtml, PhoneticSpans)
{
    // No module of the language: the segment is kept, between brackets.
    // Its text is escaped like any other.
    EXPECT_EQ(Texte(Html(u"dit \vPse<\vp.", eLangue::Francais)), u"dit [se&lt;].");
    // With this preference a backslash goes before the opening bracket only; the closing one is
    // unchanged.
    EXPECT_EQ(Texte(Html(u"\vPse\vp", eLangue::Francais, oSTstream::kCrochetEchappe)), u"\\[se]");

    // Run with and without services: a registered module that has none must give the same text as
    // no module at all.
    for (bool avecServices : {false, true}) {
        SCOPED_TRACE(avecServices ? "avecServices" : "sansServices");
        ModulePhonetique module(avecServices);
        // Registered only now, because the expectations above need a registry without a French
        // module. The registry is given the address of a local object, so the module has to be
        // removed before the end of this iteration.
        libparlance::EnregistreModuleEnProcessus(&module);
        EXPECT_EQ(Texte(Html(u"dit \vPse\vp et \vPmo\vp", eLangue::Francais)),
                  avecServices ? u"dit [SE] et [MO]" : u"dit [se] et [mo]");
        // The English text has no module here: kept.
        EXPECT_EQ(Texte(Html(u"\vPse\vp", eLangue::Anglais)), u"[se]");
        // The French text has two phonetic spans and two converters are created; the English text
        // adds none.
        EXPECT_EQ(module.services.nbConvertisseurs, avecServices ? 2 : 0);
        // The EXPECT checks above do not stop the test when they fail, so this removal still runs
        // and the next iteration can register its own module.
        EXPECT_TRUE(libparlance::RetireModuleEnProcessus(&module));
    }
}

} // namespace
