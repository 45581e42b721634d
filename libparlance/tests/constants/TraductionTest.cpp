/*
 * Checks the XML element written for one translation. Each case starts from the same small word,
 * changes some fields or options, and compares the whole output, so the order of attributes and
 * children is fixed as well. The element takes one of two shapes: a reference to a word form with
 * its target senses, or a plain "chaine" attribute. A last test parses the output to show that
 * attribute values survive quotes and angle brackets.
 */
#include <gtest/gtest.h>

#include "libcorekit/markup/DocumentXml.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/VocabulaireTraduction.h"

namespace {

// Gives an English word with all its identifiers set; the senses passed in help decide which of
// the two shapes is written.
ChampsTraduction Mot(std::vector<int> sens)
{
    ChampsTraduction t;
    t.fragment = UniChaine(u"ZnJn");
    t.idMot = UniChaine(u"12");
    t.idMotFlexion = UniChaine(u"3");
    t.sensCibles = std::move(sens);
    t.langue = eLangue::Anglais;
    t.texte = UniChaine(u"house");
    return t;
}

TEST(Traduction, Element)
{
    // Declared outside the blocks below because the options keep only a pointer to it, which is
    // followed in the loop at the end.
    UniChaine const marquesAppelant(u"<liste type=\"marque\"><marque type=\"textuel\">fam.</marque></liste>\n");
    struct Cas {
        char const *nom;
        // Held by value, so a block can go on changing its own object after adding a case.
        ChampsTraduction traduction;
        OptionsXMLTraduction options;
        char16_t const *attendu;
    };
    std::vector<Cas> cas;
    // The senses are joined by commas whatever the separator, which has an attribute of its own.
    cas.push_back({"sensCibles", Mot({3, 7}), {UniChaine(u";")},
                   u"<traduction fragment=\"ZnJn\" id_mot=\"12\" id_mot_flexion=\"3\" no_sens_cible=\"3,7\" "
                   u"langue_iso_cible=\"en\" separateur=\";\"><chaine>house</chaine></traduction>"});
    // Senses that are all 0 count as no sense, so the identifiers are left out although they are
    // set.
    cas.push_back({"sensNuls", Mot({0, 0}), {UniChaine(u",")},
                   u"<traduction chaine=\"house\" langue_iso_cible=\"en\" separateur=\",\"><chaine>house</chaine>"
                   u"</traduction>"});
    {
        OptionsXMLTraduction o{UniChaine(u",")};
        // Asks for the word form shape even without a sense, and "no_sens_cible" is then written
        // empty.
        o.formeMot = true;
        cas.push_back({"formeMotDemandee", Mot({}), o,
                       u"<traduction fragment=\"ZnJn\" id_mot=\"12\" id_mot_flexion=\"3\" no_sens_cible=\"\" "
                       u"langue_iso_cible=\"en\" separateur=\",\"><chaine>house</chaine></traduction>"});
    }
    {
        ChampsTraduction t = Mot({});
        // The prefix is joined to the text by a blank, giving "to run" in both the attribute and
        // the child element. The attribute is escaped, whereas the child holds the text as it was
        // given.
        t.prefixe = UniChaine(u"to");
        t.texte = UniChaine(u"run \"fast\" & <far>");
        // An empty field writes no child element, so "contexte" does not appear in the expected
        // text.
        t.contexte = UniChaine();
        t.sujet = UniChaine(u"il");
        t.objet = UniChaine(u"qqch.");
        t.contexteGrammCible = UniChaine(u"+ ing");
        t.exempleGrammCible = UniChaine(u"50%");
        t.formulation = UniChaine(u"courir");
        t.sensPassif = UniChaine(u"passif");
        t.marquesXML = UniChaine(u"<liste type=\"marque\"></liste>\n");
        OptionsXMLTraduction o{UniChaine(u"/")};
        o.avecFormulation = true;
        o.avecMarques = true;
        // The caller's marks take the place of the translation's own: the empty list set above is
        // absent from the expected text.
        o.marquesAppelant = &marquesAppelant;
        cas.push_back({"enfantsEtEchappement", t, o,
                       u"<traduction chaine=\"to run &quot;fast&quot; &amp; &lt;far&gt;\" langue_iso_cible=\"en\" "
                       u"separateur=\"/\"><contexte_gramm_cible>+ ing</contexte_gramm_cible><exemple_gramm_cible>50%"
                       u"</exemple_gramm_cible><formulation>courir</formulation><sens_passif>passif</sens_passif>"
                       u"<liste type=\"marque\"><marque type=\"textuel\">fam.</marque></liste>\n<sujet>il</sujet>"
                       u"<objet>qqch.</objet><chaine>to run \"fast\" & <far></chaine></traduction>"});
    }
    {
        ChampsTraduction t = Mot({});
        // The formulation is filled but not asked for, so it must not be written. With no marks
        // from the caller, the translation's own list is used.
        t.formulation = UniChaine(u"courir");
        t.contexte = UniChaine(u"sport");
        t.marquesXML = UniChaine(u"<liste type=\"marque\"></liste>\n");
        OptionsXMLTraduction o{UniChaine(u",")};
        o.avecMarques = true;
        cas.push_back({"formulationNonDemandeeMarquesPropres", t, o,
                       u"<traduction chaine=\"house\" langue_iso_cible=\"en\" separateur=\",\"><contexte>sport"
                       u"</contexte><liste type=\"marque\"></liste>\n<chaine>house</chaine></traduction>"});
    }
    {
        ChampsTraduction t = Mot({});
        // The flag stays set for all three cases of this block, but only the first one writes the
        // modifier element.
        t.estModificateur = true;
        t.langue = eLangue::Francais;
        cas.push_back({"modificateurFrancais", t, {UniChaine(u",")},
                       u"<traduction chaine=\"house\" langue_iso_cible=\"fr\" separateur=\",\"><chaine>house</chaine>"
                       u"<modificateur_fr/></traduction>"});
        t.langue = eLangue::Anglais;
        t.suffixe = UniChaine(u"up");
        cas.push_back({"modificateurAvecSuffixe", t, {UniChaine(u",")},
                       u"<traduction chaine=\"house up\" langue_iso_cible=\"en\" separateur=\",\"><chaine>house up"
                       u"</chaine></traduction>"});
        t.suffixe = UniChaine();
        // An invalid language is written as "fr", yet no modifier element follows. That element
        // therefore depends on the language itself and not on the code written.
        t.langue = eLangue::Invalide;
        cas.push_back({"langueSansCode", t, {UniChaine(u",")},
                       u"<traduction chaine=\"house\" langue_iso_cible=\"fr\" separateur=\",\"><chaine>house</chaine>"
                       u"</traduction>"});
    }
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UniChaine const xml = GenereXMLTraduction(c.traduction, c.options);
        EXPECT_EQ(xml, UniChaine(c.attendu));
    }
}

TEST(Traduction, AttributesFromOutsideKeepTheElementWellFormed)
{
    ChampsTraduction t = Mot({0});
    t.texte = UniChaine(u"a\"b<c>&d");
    // Unescaped, this separator would end its attribute and open a new element.
    OptionsXMLTraduction o{UniChaine(u"\"><x y=\"")};
    nbk::DocumentXml document;
    // The child element carries its text unescaped, so the piece "<c>&d" is cut out before
    // parsing. What remains tests the attributes, which are the subject here.
    EXPECT_TRUE(document.SetDoc(QString(GenereXMLTraduction(t, o).Remplace(UniChaine(u"<c>&d</chaine>"),
                                                                             UniChaine(u"</chaine>")))));
    // The search has to succeed before any attribute is read, hence the check that stops the test.
    ASSERT_TRUE(document.FindElem(QStringLiteral("traduction")));
    // The parser undoes the escaping, so the comparison is with the texts first given.
    EXPECT_EQ(document.GetAttrib(QStringLiteral("chaine")), QStringLiteral("a\"b<c>&d"));
    EXPECT_EQ(document.GetAttrib(QStringLiteral("separateur")), QStringLiteral("\"><x y=\""));
}

} // namespace
