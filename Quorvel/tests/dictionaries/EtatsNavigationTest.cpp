// The navigation states: titles, keys, codes, clones, equality, the registries,
// and the reader on text that is damaged, truncated, huge or nested too deep.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace {

struct Libere {
    void operator()(EtatAbstrait *e) const
    {
        if (e)
            e->Libere();
    }
};
using EtatUnique = std::unique_ptr<EtatAbstrait, Libere>;

// Reads a state with one context shared by all calls, built at the first. The returned pointer
// owns the state and is null when the reader refuses the text, so tests on damaged input compare
// it with nullptr.
EtatUnique Lis(UniChaine const &xml)
{
    static ContextePersoImpl perso;
    return EtatUnique(CreeEtatDepuisXml(perso, xml));
}

// For XML written by hand in the tests: the bytes are decoded as UTF-8 before the reader sees
// them, so invalid bytes exercise the conversion as well.
EtatUnique Lis(std::string const &xml) { return Lis(UniChaine(xml, UniChaine::kCodageUTF8)); }

// A state with nearly every field set, so that one lost in a clone or a save shows up. Several
// strings hold <, >, & or quotes to force escaping. Each call builds a new object, which lets a
// test alter one copy and compare it with another.
EtatDefinitionsLocutions EtatMaison()
{
    EtatDefinitionsLocutions e;
    e.TypeDictionnaire = QorvDefs::kDicoDefinitions;
    // Kept different from the headword on purpose: a headword equal to this text is saved empty,
    // and the round trip would then not show the headword itself being written.
    e.ChaineCourante = u"maisons";
    e.ChaineMot = u"maison";
    e.Ouvrage = u"Définitions";
    e.Defilement = 120;
    e.NoMot = 4242;
    e.IdFlexion = u"f:17";
    e.DOMSelection = u"<p a=\"1\">&amp;</p>";
    e.PositionsFleches = u"1,0,1";
    e.Chaines = {u"un", u"deux", u"trois"};
    e.AncreSelection = u"sens2";
    e.TriangleGlobal = true;
    e.FragmentsMotsASurligner = {u"f1", u"f<2>&"};
    e.CacherDefDesLocutions = true;
    e.PositionsASurligner.insert({1, -1, 2, false});
    return e;
}

} // namespace

TEST(CodesSauvegarde, TableDansLesDeuxSens)
{
    struct Cas {
        int32_t type;
        int32_t code;
    };
    // The first code of a type is the one written; codes outside the table
    // stand for no work.
    for (Cas const c : {Cas{0, 0}, Cas{1, 1}, Cas{13, 14}, Cas{15, 16}, Cas{16, 22}, Cas{17, 17}, Cas{20, 25},
                        Cas{14, 23}, Cas{99, -1}}) {
        // Types and codes mostly differ: type 13 is written as 14 and 14 reads back as 13, while
        // type 99 has no code and gives -1.
        EXPECT_EQ(DonneCodeSauvegardeTypeDictionnaire(c.type), c.code) << c.type;
        // The reverse check is left out for -1, which would read as type 0 and not as 99.
        if (c.code >= 0)
            EXPECT_EQ(DonneTypeDictionnairePourCodeSauvegarde(c.code), c.type) << c.code;
    }
    // A code with no type reads as type 0, the same answer as code 0, so the caller cannot tell
    // the two apart from the result.
    for (int32_t const code : {-1, 13, 26, 1000, INT32_MIN})
        EXPECT_EQ(DonneTypeDictionnairePourCodeSauvegarde(code), 0) << code;
}

TEST(EtatsNavigation, TitreSansMoteur)
{
    ContextePersoImpl perso;
    EtatAbstrait e;
    e.ChaineCourante = u"maisons";
    // With no headword, category or work, the title is the looked-up text alone, without
    // separators.
    EXPECT_EQ(e.DonneTitre(perso), UniChaine(u"maisons"));
    e.ChaineMot = u"maison";
    e.Categorie = u"n.f.";
    e.Ouvrage = u"Définitions";
    // The headword replaces the looked-up text, here "maison" instead of "maisons". The title was
    // already asked for once, so this also shows that a second call follows fields changed since.
    EXPECT_EQ(e.DonneTitre(perso), UniChaine(u"maison, n.f. \u2013 Définitions"));
    // DonneTitre leaves its result in NomEtat as well as returning it.
    EXPECT_EQ(e.NomEtat, UniChaine(u"maison, n.f. \u2013 Définitions"));
}

TEST(EtatsNavigation, CloneEtEgalite)
{
    EtatDefinitionsLocutions e = EtatMaison();
    ContextePersoImpl perso;
    // Called for its effect on NomEtat: the clone's must be empty even though its source's is
    // filled.
    e.DonneTitre(perso);
    e.MetsCourant(true);
    // Raises the source's count so that the 1 found on the clone proves it starts with its own
    // count instead of copying this one.
    e.Retiens();
    EtatUnique const clone(e.Clone());
    auto const *const html = dynamic_cast<EtatDefinitionsLocutions const *>(clone.get());
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(clone->DonneCompte(), 1);
    EXPECT_TRUE(clone->EstCourant());
    EXPECT_TRUE(clone->NomEtat.EstVide());
    EXPECT_EQ(html->Chaines[2], UniChaine(u"trois"));
    EXPECT_EQ(html->AncreSelection, UniChaine(u"sens2"));
    EXPECT_EQ(html->FragmentsMotsASurligner, e.FragmentsMotsASurligner);
    EXPECT_EQ(html->PositionsASurligner, e.PositionsASurligner);
    EXPECT_TRUE(html->CacherDefDesLocutions);
    // Balances the Retiens above. The state is a local object, so its storage ends with the test
    // and not with a release.
    e.Libere();

    EtatDefinitionsLocutions autre = EtatMaison();
    // The scroll position is not part of an entry's identity: 120 against 3 is still the same
    // entry.
    autre.Defilement = 3;
    EXPECT_TRUE(e.EstMemeEntree(&autre));
    EXPECT_FALSE(e.EstDifferent(&autre));
    // The unary plus turns each lambda into a plain function pointer. Without it the four would
    // have four distinct types and the braced list could not be deduced.
    for (auto modifie : {+[](EtatAbstrait &x) { x.TypeDictionnaire = 2; },
                         +[](EtatAbstrait &x) { x.ChaineMot = u"Maison"; },
                         +[](EtatAbstrait &x) { x.ChaineCourante = u"maison"; },
                         +[](EtatAbstrait &x) { x.IdFlexion = u"f:18"; }}) {
        // Rebuilt on every turn so that exactly one field differs from the reference; "Maison"
        // against "maison" shows that case counts too.
        EtatDefinitionsLocutions different = EtatMaison();
        modifie(different);
        EXPECT_TRUE(e.EstDifferent(&different));
    }
    // A null state is accepted as an argument and is equivalent to nothing.
    EXPECT_FALSE(e.EstEquivalent(nullptr));
}

TEST(EtatsNavigation, AllerRetourXml)
{
    EtatDefinitionsLocutions const e = EtatMaison();
    UniChaine const xml = e.DonneXml();
    std::string const texte = to_string(xml);
    // Keys in their order, UTF-8, no indentation: one line after the declaration.
    EXPECT_NE(texte.find("encoding=\"utf-8\""), std::string::npos);
    // The search starts three characters after "?>" is found, past those two characters and the
    // line end that follows, so any later line end means the output was indented or split.
    EXPECT_EQ(texte.find('\n', texte.find("?>") + 3), std::string::npos) << texte;
    // The opening tag is part of the search text, which pins TriangleGlobal as the first key of
    // its block and not just as present somewhere.
    std::size_t const triangle = texte.find("<EtatOuvrageHTML><TriangleGlobal>true</TriangleGlobal>");
    std::size_t const version = texte.find("<Version>1</Version>");
    ASSERT_NE(triangle, std::string::npos) << texte;
    ASSERT_NE(version, std::string::npos);
    EXPECT_LT(triangle, version);
    EXPECT_NE(texte.find("<TypeDictionnaire>17</TypeDictionnaire>"), std::string::npos);
    EXPECT_NE(texte.find("<Chaines><Chaine>un</Chaine><Chaine>deux</Chaine><Chaine>trois</Chaine></Chaines>"),
              std::string::npos);

    EtatUnique const relu = Lis(xml);
    // The cast succeeds only if the reader built the class that goes with type 17, so it checks
    // the choice of class before the fields.
    auto const *const html = dynamic_cast<EtatDefinitionsLocutions const *>(relu.get());
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->TypeDictionnaire, 17);
    EXPECT_TRUE(html->EstMemeEntree(&e));
    EXPECT_EQ(html->Defilement, 120);
    EXPECT_EQ(html->NoMot, 4242);
    EXPECT_EQ(html->DOMSelection, e.DOMSelection);
    EXPECT_EQ(html->PositionsFleches, e.PositionsFleches);
    EXPECT_EQ(html->Chaines, e.Chaines);
    EXPECT_EQ(html->AncreSelection, e.AncreSelection);
    EXPECT_TRUE(html->TriangleGlobal);
    EXPECT_EQ(html->FragmentsMotsASurligner, e.FragmentsMotsASurligner);
    EXPECT_TRUE(html->CacherDefDesLocutions);
    EXPECT_FALSE(html->AllerAuxLocutionsFautives);
    // The highlighted positions are computed again by the page, not saved.
    EXPECT_TRUE(html->PositionsASurligner.empty());
    // A missing element gives npos, the largest size, so the comparison with the triangle's place
    // below fails in that case too. It also pins the order of the blocks: the derived class's own
    // keys come before those of EtatOuvrageHTML.
    std::size_t const propres = texte.find("<EtatDefinitionsLocutions><AllerAuxLocutionsFautives>false<");
    // The second fragment, f<2>&, must come out escaped inside its Mot element.
    EXPECT_NE(texte.find("<FragmentsMotsASurligner><Mot>f1</Mot><Mot>f&lt;2&gt;&amp;</Mot></FragmentsMotsASurligner>"),
              std::string::npos)
        << texte;
    EXPECT_LT(propres, triangle);
    // Written again, the same text.
    EXPECT_EQ(relu->DonneXml(), xml);
}

TEST(EtatsNavigation, ChaqueClasseInscriteFaitLAllerRetour)
{
    ContextePersoImpl perso;
    // Walks the registry itself instead of a fixed list, so a class registered later is covered
    // without touching this test.
    for (auto const &[type, usine] : DonneRegistreUsinesEtat()) {
        EtatUnique const etat(usine->CreeEtat());
        // Set by hand because the saved type is what the reader picks the class from; the typeid
        // comparison below depends on it.
        etat->TypeDictionnaire = type;
        etat->ChaineCourante = u"house";
        etat->Defilement = 7;
        EtatUnique const relu(CreeEtatDepuisXml(perso, etat->DonneXml()));
        ASSERT_NE(relu, nullptr) << type;
        // Applied to the objects, typeid gives their dynamic types, so a state read back as a base
        // or sibling class is caught.
        EXPECT_EQ(typeid(*relu), typeid(*etat)) << type;
        EXPECT_EQ(relu->TypeDictionnaire, type);
        EXPECT_EQ(relu->DonneXml(), etat->DonneXml()) << type;
    }
}

TEST(EtatsNavigation, ListeEtOptions)
{
    EtatFamille f;
    f.TypeDictionnaire = QorvDefs::kDicoFamille;
    f.ChaineCourante = u"maison";
    f.ChaineMot = u"maison";
    f.TriColonne = 1;
    f.TriOrdre = 2;
    f.IndexSelection = 5;
    f.NoMotSelection = 77;
    f.OptionRecherche.RechercheEclair = true;
    f.OptionRecherche.TousLesResultats = true;
    f.OptionRecherche.Langue = static_cast<eLangue>(2);
    std::string const texte = to_string(f.DonneXml());
    // The flags and the language are packed into one number, 145 for this combination. The checks
    // after reading take it apart again, and InterjectionEnTete, never set, must still come back
    // false.
    EXPECT_NE(texte.find("<OptionRecherche>145</OptionRecherche>"), std::string::npos) << texte;
    // The headword equal to the looked-up text is saved empty and comes back.
    EXPECT_NE(texte.find("<ChaineMot/>"), std::string::npos) << texte;
    EtatUnique const relu = Lis(texte);
    auto const *const liste = dynamic_cast<EtatFamille const *>(relu.get());
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->ChaineMot, UniChaine(u"maison"));
    EXPECT_EQ(liste->TriColonne, 1);
    EXPECT_EQ(liste->TriOrdre, 2);
    EXPECT_EQ(liste->IndexSelection, 5);
    EXPECT_EQ(liste->NoMotSelection, 77);
    EXPECT_TRUE(liste->OptionRecherche.RechercheEclair);
    EXPECT_TRUE(liste->OptionRecherche.TousLesResultats);
    EXPECT_FALSE(liste->OptionRecherche.InterjectionEnTete);
    EXPECT_EQ(static_cast<int>(liste->OptionRecherche.Langue), 2);
}

TEST(EtatsNavigation, CodesDeTravail)
{
    struct Cas {
        char const *code; // null: no key
        bool etat;
        int32_t type;
    };
    // Three outcomes are told apart. No key, or a value that is not a 32-bit number ("abc",
    // "99999999999"), keeps the default type 17; a number that is no known code (26, -3, 13) gives
    // type 0; and "12" gives no state at all.
    for (Cas const c : {Cas{nullptr, true, 17}, Cas{"1", true, 1}, Cas{"0", true, 0}, Cas{"26", true, 0},
                        Cas{"-3", true, 0}, Cas{"13", true, 0}, Cas{"12", false, 0}, Cas{"abc", true, 17},
                        Cas{"99999999999", true, 17}}) {
        // The root element is the same in every case, so the class of the result can only come
        // from the code.
        std::string xml = "<EtatAbstrait><ChaineCourante>x</ChaineCourante>";
        if (c.code)
            xml += std::string("<TypeDictionnaire>") + c.code + "</TypeDictionnaire>";
        xml += "</EtatAbstrait>";
        EtatUnique const e = Lis(xml);
        ASSERT_EQ(e != nullptr, c.etat) << (c.code ? c.code : "none");
        // Null was already compared with the expectation above, so leaving here skips only the
        // checks that need an object.
        if (!e)
            continue;
        EXPECT_EQ(e->TypeDictionnaire, c.type) << (c.code ? c.code : "none");
        // An exact comparison, because a cast would also accept any derived class; type 0 must
        // give the plain base state.
        if (c.type == 0)
            EXPECT_EQ(typeid(*e), typeid(EtatAbstrait));
        if (c.type == 1)
            EXPECT_NE(dynamic_cast<EtatDefinitionsLocutions const *>(e.get()), nullptr);
    }
}

TEST(EtatsNavigation, NombresQuiNeConviennentPas)
{
    // Trailing letters, nothing at all, one past either end of the 32-bit range, an exponent,
    // spaces and a hexadecimal form: each must leave the field at 0 instead of a partial value
    // such as 12 for "12x".
    for (char const *valeur : {"12x", "", "2147483648", "-2147483649", "1e3", " 5 5", "0x10"}) {
        EtatUnique const e = Lis(std::string("<EtatAbstrait><TypeDictionnaire>0</TypeDictionnaire><Defilement>") +
                                 valeur + "</Defilement><NoMot>9</NoMot></EtatAbstrait>");
        ASSERT_NE(e, nullptr) << valeur;
        EXPECT_EQ(e->Defilement, 0) << valeur;
        // The key after the bad one is still read: one unusable number does not stop the rest of
        // the state.
        EXPECT_EQ(e->NoMot, 9) << valeur;
    }
    // The lowest 32-bit value is accepted, while the loop above refuses the one just below it,
    // which fixes the exact limit.
    EtatUnique const limite = Lis(std::string("<EtatAbstrait><TypeDictionnaire>0</TypeDictionnaire>"
                                              "<Defilement>-2147483648</Defilement></EtatAbstrait>"));
    ASSERT_NE(limite, nullptr);
    EXPECT_EQ(limite->Defilement, INT32_MIN);
}

TEST(EtatsNavigation, CentChainesEtChainesManquantes)
{
    // Far more strings than the three a state is given elsewhere, to show that a long list is read
    // without trouble and that the first ones land at their own index.
    std::string xml = "<EtatOuvrageHTML><Chaines>";
    for (int i = 0; i < 100; ++i)
        xml += "<Chaine>c" + std::to_string(i) + "</Chaine>";
    xml += "</Chaines></EtatOuvrageHTML>";
    EtatUnique const e = Lis(xml);
    auto const *const html = dynamic_cast<EtatOuvrageHTML const *>(e.get());
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->Chaines[0], UniChaine(u"c0"));
    EXPECT_EQ(html->Chaines[2], UniChaine(u"c2"));
    // With no type key the default type applies, which is why an empty EtatAbstrait element comes
    // back as an EtatOuvrageHTML whose fields are all at their defaults.
    EtatUnique const sans = Lis(std::string("<EtatAbstrait/>"));
    auto const *const vide = dynamic_cast<EtatOuvrageHTML const *>(sans.get());
    ASSERT_NE(vide, nullptr);
    EXPECT_TRUE(vide->Chaines[0].EstVide());
    EXPECT_FALSE(vide->TriangleGlobal);
}

TEST(EtatsNavigation, TexteEndommage)
{
    std::string const bon = to_string(EtatMaison().DonneXml());
    // Every truncation gives null or a state, never an exception or a crash.
    for (std::size_t n = 0; n < bon.size(); ++n)
        (void)Lis(bon.substr(0, n));
    EXPECT_EQ(Lis(std::string()), nullptr);
    EXPECT_EQ(Lis(std::string("pas du XML")), nullptr);
    EXPECT_EQ(Lis(std::string("<a><b></a>")), nullptr);
    // Bytes that are not UTF-8.
    (void)Lis(std::string("<EtatAbstrait><ChaineCourante>\xff\xfe\xc3</ChaineCourante></EtatAbstrait>"));

    // One hundred thousand levels of well-formed nesting must be turned down because of their
    // depth, before they can use up the stack.
    std::string profond;
    for (int i = 0; i < 100000; ++i)
        profond += "<a>";
    for (int i = 0; i < 100000; ++i)
        profond += "</a>";
    EXPECT_EQ(Lis(profond), nullptr);
    // A quoted "/>" does not close the element it is written in.
    std::string cache;
    // Someone counting levels by looking for "/>" would take each of these elements as closed at
    // once and see no depth at all; the reader has to follow the quotes to refuse this text.
    for (int i = 0; i < 100000; ++i)
        cache += "<a b=\"/>\">";
    for (int i = 0; i < 100000; ++i)
        cache += "</a>";
    EXPECT_EQ(Lis(cache), nullptr);
    std::string juste;
    // The accepted side of the depth limit: 64 levels still give a state, even under an element
    // name that is not a state's.
    for (int i = 0; i < 64; ++i)
        juste += "<a>";
    for (int i = 0; i < 64; ++i)
        juste += "</a>";
    EXPECT_NE(Lis(juste), nullptr);

    std::string grand = "<EtatAbstrait><TypeDictionnaire>0</TypeDictionnaire><ChaineCourante>";
    // 10 << 20 is 10,485,760 letters; each is one byte in UTF-8 and one unit in the string, so the
    // length read must be that same number.
    grand.append(10u << 20u, 'x');
    grand += "</ChaineCourante></EtatAbstrait>";
    EtatUnique const e = Lis(grand);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ChaineCourante.Longueur(), 10 << 20);
}

// The check runs only while type 0 is absent from the secondary registry. The text is one the main
// reader accepts, so the null result comes from the registry and not from the content.
TEST(EtatsNavigation, EtatsGuidesSansUsine)
{
    ContextePersoImpl perso;
    // No guides factory yet: null, whatever the text.
    if (DonneRegistreUsinesEtatSecondaire().count(0) == 0)
        EXPECT_EQ(CreeEtatGuidesDepuisXml(perso, EtatMaison().DonneXml()), nullptr);
}

TEST(EtatsNavigation, CeQuiSeLitSeRecritALIdentique)
{
    // Damaged copies of a real state's text: whatever reads as a state writes a
    // text that reads back to the same text.
    std::string const bon = to_string(EtatMaison().DonneXml());
    // The damaged text need not equal what is written, since the reader may drop or replace parts.
    // What is required is stability after one pass: the text written from the state must read back
    // and be written identically.
    auto verifie = [](std::string const &texte) {
        EtatUnique const e = Lis(texte);
        if (!e)
            return;
        UniChaine const xml = e->DonneXml();
        EtatUnique const relu = Lis(xml);
        // In a lambda, ASSERT leaves only that call, so the remaining damaged copies are still
        // tried.
        ASSERT_NE(relu, nullptr) << texte;
        EXPECT_EQ(relu->DonneXml(), xml) << texte;
    };
    for (std::size_t i = 0; i < bon.size(); ++i) {
        // A null byte, the characters of markup, a control character, a space and a byte that is
        // never valid in UTF-8, each put in turn at every position.
        for (char const octet : {'\0', '<', '>', '&', '\x01', ' ', '\xff', '/'}) {
            std::string abime = bon;
            abime[i] = octet;
            verifie(abime);
        }
        // Also drops the byte at i, which shifts the rest and can break a tag, an entity or a
        // two-byte letter such as é.
        verifie(bon.substr(0, i) + bon.substr(i + 1));
    }
    // Forms the substitutions above do not reach: outer spaces with a carriage return, a value
    // made only of spaces, a CDATA section, and control characters given as numeric references. A
    // parser may normalise these on reading, so the written form has to protect them.
    for (char const *texte : {"<EtatAbstrait><ChaineCourante> a \r\n b </ChaineCourante></EtatAbstrait>",
                              "<EtatAbstrait><ChaineCourante>   </ChaineCourante></EtatAbstrait>",
                              "<EtatAbstrait><ChaineCourante><![CDATA[x<y]]></ChaineCourante></EtatAbstrait>",
                              "<EtatAbstrait><ChaineCourante>&#1;&#x7f;</ChaineCourante></EtatAbstrait>"})
        verifie(texte);
}
