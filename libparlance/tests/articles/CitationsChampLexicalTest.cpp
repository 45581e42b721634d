#include <gtest/gtest.h>

#include "libcorekit/markup/DocumentXml.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"

namespace {

TEST(Citations, Source)
{
    struct Cas {
        char const *nom;
        bool web;
        char16_t const *titre;
        char16_t const *auteur;
        char16_t const *attendu;
    } const kCas[] = {
        {"litteraire", false, u"Les Mis\u00E9rables", u"Hugo",
         u"<source type=\"litt\" url=\"https://a.b/?x=1&amp;y=2\"><titre>Les Mis\u00E9rables</titre>\n<auteur>Hugo"
         u"</auteur>\n</source>\n"},
        {"webSansTitre", true, u"Page", u"Moi", u"<source type=\"web\" url=\"https://a.b/?x=1&amp;y=2\"></source>\n"},
        {"litteraireSansAuteur", false, u"Titre", u"",
         u"<source type=\"litt\" url=\"https://a.b/?x=1&amp;y=2\"><titre>Titre</titre>\n</source>\n"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(XMLGenerateurCitationsImpl::GenereXMLSource(c.web, UniChaine(u"https://a.b/?x=1&y=2"),
                                                              UniChaine(c.titre), UniChaine(c.auteur)),
                  UniChaine(c.attendu));
    }
}

TEST(ChampLexical, ResultSlots)
{
    using C = XMLGenerateurChampLexicalImpl;
    UniChaine const vide = C::GenereXMLResultat(true, UniChaine(u"x"), UniChaine(u"y"), UniChaine(u"1"),
                                                UniChaine(u"2"), 0.75);
    nbk::DocumentXml document;
    ASSERT_TRUE(document.SetDoc(QString(vide))) << vide;
    ASSERT_TRUE(document.FindElem(QStringLiteral("resultat")));
    for (char const *attribut : {"etiquette", "fragment", "idMot", "idMotFlexion"})
        EXPECT_EQ(document.GetAttrib(QString::fromLatin1(attribut)), QStringLiteral(" ")) << attribut;
    EXPECT_EQ(document.GetAttrib(QStringLiteral("score")).toDouble(), 0.0);

    UniChaine const plein = C::GenereXMLResultat(false, UniChaine(u"chat \"noir\""), UniChaine(u"Y2hhdA"),
                                                 UniChaine(u"12"), UniChaine(u"3"), 0.75);
    ASSERT_TRUE(document.SetDoc(QString(plein))) << plein;
    ASSERT_TRUE(document.FindElem(QStringLiteral("resultat")));
    EXPECT_EQ(document.GetAttrib(QStringLiteral("etiquette")), QStringLiteral("chat \"noir\""));
    EXPECT_DOUBLE_EQ(document.GetAttrib(QStringLiteral("score")).toDouble(), 0.75);
}

} // namespace
