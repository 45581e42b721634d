// The readers of the account web service's answers: each reader's cases, its
// journal line, and every reader on damaged bodies (cut at every byte, wrong
// kinds, duplicated members, deep nesting, a large body).

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Quorvel/online-account/ReponsesCompte.h"
#include "Quorvel/tests/online-account/JournalCompte.h"

namespace {

// Decodes the literal as UTF-8 up to its first zero byte, so accented letters in the bodies arrive
// as characters.
UniChaine U(char const *texte) { return UniChaine(QString::fromUtf8(texte)); }

// One reader: whether it gave a record, and its journal line.
struct Lecteur {
    // More than a label: CommunATousLesLecteurs compares it with "erreur" to find the reader whose
    // duplicated member and empty body are treated differently.
    char const *nom;
    // Reduces each reader to whether it gave something, which lets readers with different result
    // types share one table. The values read are checked in each reader's own test.
    std::function<bool(UniChaine const &)> lit;
    // The journal line without its prefix, as Lis returns it.
    QString ligne;
    char const *valide; // a body the reader accepts
};

// Other tests pick readers by position, [2] for the consumable tokens and [4] for the sign-in
// type, so a new reader belongs at the end.
std::vector<Lecteur> const &Lecteurs()
{
    static std::vector<Lecteur> const lecteurs{
        {"authentification", [](UniChaine const &c) { return LisResultatAuthentification(c).has_value(); },
         QStringLiteral("Erreur désérialisation authentification"),
         R"({"resultat":{"nom":"Roy","prenom":"Anne","courriel":"a@r.essai","jeton":"j"}})"},
        {"infos compte", [](UniChaine const &c) { return LisInfosCompteBrenmar(c).has_value(); },
         QStringLiteral("Erreur désérialisation infos compte brenmar"),
         R"({"resultat":{"nom":"Roy","prenom":"Anne","courriel":null}})"},
        {"jetons consommables", [](UniChaine const &c) { return LisJetonsConsommables(c).has_value(); },
         QStringLiteral("Erreur désérialisation jeton consommable"),
         R"({"resultat":{"codesConsommables":{"nimbal":"c1"}}})"},
        {"services externes", [](UniChaine const &c) { return LisServicesExternes(c).has_value(); },
         QStringLiteral("Erreur désérialisation services externes"),
         R"({"resultat":{"liste":[{"cle":"k","nom":"n","url":"u"}]}})"},
        {"type", [](UniChaine const &c) { return LisTypeAuthentification(c).has_value(); },
         QStringLiteral("Erreur désérialisation type authentification"),
         R"({"resultat":{"typeConnexion":"standard"}})"},
        {"renouvellement", [](UniChaine const &c) { return LisJetonRenouvele(c).has_value(); },
         QStringLiteral("Erreur désérialisation renouvellement jeton"), R"({"resultat":{"jeton":"nouveau"}})"},
        {"erreur", [](UniChaine const &c) { return LisDetailsErreur(c).has_value(); },
         QStringLiteral("Erreur désérialisation erreur"), R"({"code":128,"message":"Jeton expiré"})"},
    };
    return lecteurs;
}

// The reader's outcome and the lines it wrote.
struct Issue {
    bool donne;
    QStringList lignes;
};
Issue Lis(Lecteur const &l, UniChaine const &corps)
{
    // A new journal for each call, so that the lines returned belong to this body alone. It has to
    // exist before the reader runs.
    JournalCompte journal;
    bool const donne = l.lit(corps);
    QStringList lignes = journal.Lignes();
    // Keeps what follows "]: ", dropping the category and level: "...-Error]: Erreur
    // désérialisation erreur" becomes "Erreur désérialisation erreur", which compares directly
    // with the table.
    for (QString &ligne : lignes)
        ligne = ligne.mid(ligne.indexOf(QStringLiteral("]: ")) + 3);
    return {donne, lignes};
}

TEST(ReponsesCompte, CommunATousLesLecteurs)
{
    for (Lecteur const &l : Lecteurs()) {
        SCOPED_TRACE(l.nom);
        Issue i = Lis(l, U(l.valide));
        EXPECT_TRUE(i.donne);
        EXPECT_TRUE(i.lignes.isEmpty());
        // The JSON null: nothing, silently.
        i = Lis(l, U("null"));
        EXPECT_FALSE(i.donne);
        EXPECT_TRUE(i.lignes.isEmpty()) << i.lignes.join(u'|').toStdString();
        // Malformed bodies: nothing, one line each.
        std::string const valide = l.valide;
        // A member twice: "resultat", or "code" for the error body.
        std::string const double_ = valide.substr(0, 1) +
                                    (QByteArray(l.nom) == "erreur" ? "\"code\":1," : "\"resultat\":1,") +
                                    valide.substr(1);
        // For the type reader the duplicated body is
        // {"resultat":1,"resultat":{"typeConnexion":"standard"}}: a parser keeping the last member
        // would accept it, so the repetition itself must be refused. The other entries are a wrong
        // root, an empty object, text after the body, a comment before it, and arrays nested 600
        // deep.
        std::vector<std::string> damages{"[]", "{}", "\"texte\"", "42", valide + " x", "/* c */" + valide,
                                         double_, std::string(600, '[') + std::string(600, ']')};
        // Cut at every byte (the empty body is the error reader's silence).
        for (std::size_t n = 1; n < valide.size(); ++n)
            damages.push_back(valide.substr(0, n));
        // The cuts run from one byte to one byte short of the whole, which is valid. A cut inside
        // the é of the error body leaves half a character, which U turns into a replacement
        // character; the body is unfinished all the same.
        for (std::string const &corps : damages) {
            // Shortened because the nested arrays alone make 1200 characters.
            SCOPED_TRACE(corps.substr(0, 60));
            i = Lis(l, U(corps.c_str()));
            EXPECT_FALSE(i.donne);
            // An ASSERT, since the next line takes the first element and needs one to be there.
            ASSERT_EQ(i.lignes.size(), 1);
            EXPECT_EQ(i.lignes.first(), l.ligne);
        }
        // A byte-order mark before the text.
        QString marque(1, QChar(0xFEFF));
        marque += QString::fromUtf8(l.valide);
        // Makes sure the mark survived the conversion to UniChaine. Had it been dropped there, the
        // reader would receive its valid body and the case would no longer test the mark.
        ASSERT_EQ(UniChaine(marque).Longueur(), marque.size());
        i = Lis(l, UniChaine(marque));
        EXPECT_FALSE(i.donne);
        EXPECT_EQ(i.lignes.size(), 1);
        i = Lis(l, UniChaine());
        EXPECT_FALSE(i.donne);
        // The empty body is the one damaged form on which the readers differ: silence from the
        // error reader, one line from the others.
        EXPECT_EQ(i.lignes.size(), QByteArray(l.nom) == "erreur" ? 0 : 1);
    }
}

TEST(ReponsesCompte, Authentification)
{
    // The token, the user name and the organisation are left out: the first two read as empty
    // texts, the organisation as no value, and the record is still given.
    auto r = LisResultatAuthentification(U(R"({"resultat":{"nom":"Roy","prenom":"Anne","courriel":"a@r.essai"}})"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->infos.nom, UniChaine(u"Roy"));
    EXPECT_EQ(r->infos.courriel, UniChaine(u"a@r.essai"));
    EXPECT_TRUE(r->jeton.EstVide());
    EXPECT_TRUE(r->infos.nomUtilisateur.EstVide());
    EXPECT_FALSE(r->infos.organisation.has_value());
    // An empty first name is accepted, an unknown member is ignored whatever its kind, and the
    // token keeps its "+/=" unchanged.
    r = LisResultatAuthentification(
        U(R"({"resultat":{"nom":"É","prenom":"","courriel":"c","societe":"S","jeton":"t+/=","autre":[1]}})"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->infos.nom, UniChaine(u"É"));
    EXPECT_EQ(r->infos.societe, UniChaine(u"S"));
    EXPECT_EQ(r->jeton, UniChaine(u"t+/="));
    // A member that may be absent still may not be null: "societe" and "jeton" are refused that
    // way. The address must be there and be a text, and "resultat" must be an object.
    for (char const *corps : {R"({"resultat":{"nom":"R","prenom":"A","courriel":"c","societe":null}})",
                              R"({"resultat":{"nom":"R","prenom":"A"}})",
                              R"({"resultat":{"nom":"R","prenom":"A","courriel":3}})",
                              R"({"resultat":{"nom":"R","prenom":"A","courriel":"c","jeton":null}})",
                              R"({"resultat":null})", R"({"resultat":[]})"})
        EXPECT_FALSE(LisResultatAuthentification(U(corps)).has_value()) << corps;
}

TEST(ReponsesCompte, InfosDuCompte)
{
    // This reader is more tolerant than the one for authentication: a null address is accepted and
    // reads as empty, as the null user name does not prevent the record either.
    auto i = LisInfosCompteBrenmar(U(R"({"resultat":{"nom":"Roy","prenom":"Anne","courriel":null,
        "societe":"Brenmar","nomUtilisateur":null,"organisation":{"nom":"Org"}}})"));
    ASSERT_TRUE(i.has_value());
    EXPECT_TRUE(i->courriel.EstVide());
    EXPECT_EQ(i->societe, UniChaine(u"Brenmar"));
    EXPECT_EQ(i->organisation, UniChaine(u"Org"));
    // An organisation that is not an object, or has no name: none, read on.
    for (char const *organisation : {R"("Org")", "null", "{}", "[1]", "7"}) {
        // Places each form of organisation in an otherwise valid body. The user name is checked
        // afterwards to show that the rest of the record was still read.
        std::string const corps = std::string(R"({"resultat":{"nom":"R","prenom":"A","courriel":"c","nomUtilisateur":"u","organisation":)") +
                                  organisation + "}}";
        i = LisInfosCompteBrenmar(U(corps.c_str()));
        ASSERT_TRUE(i.has_value()) << organisation;
        EXPECT_FALSE(i->organisation.has_value());
        EXPECT_EQ(i->nomUtilisateur, UniChaine(u"u"));
    }
    // The address may be null but not absent. An organisation of the wrong kind was ignored above,
    // yet an organisation object whose name is a number makes the whole record fail.
    for (char const *corps : {R"({"resultat":{"nom":"R","prenom":"A"}})",
                              R"({"resultat":{"nom":"R","prenom":"A","courriel":"c","societe":null}})",
                              R"({"resultat":{"nom":"R","prenom":"A","courriel":"c","organisation":{"nom":1}}})",
                              R"({"resultat":{"nom":"R","prenom":"A","courriel":"c","nomUtilisateur":false}})"})
        EXPECT_FALSE(LisInfosCompteBrenmar(U(corps)).has_value()) << corps;
}

TEST(ReponsesCompte, JetonsConsommables)
{
    using Table = std::map<UniChaine, UniChaine>;
    // The usual form, application name to code. An empty code is kept as an entry, not dropped.
    EXPECT_EQ(LisJetonsConsommables(U(R"({"resultat":{"codesConsommables":{"nimbal":"c1","reformulation":""}}})")),
              (Table{{UniChaine(u"nimbal"), UniChaine(u"c1")}, {UniChaine(u"reformulation"), UniChaine()}}));
    // A list is accepted too, with the position as the key: "a" goes under "0" and "b" under "1".
    EXPECT_EQ(LisJetonsConsommables(U(R"({"resultat":{"codesConsommables":["a","b"]}})")),
              (Table{{UniChaine(u"0"), UniChaine(u"a")}, {UniChaine(u"1"), UniChaine(u"b")}}));
    // A single text gives a table of one code under an empty key.
    EXPECT_EQ(LisJetonsConsommables(U(R"({"resultat":{"codesConsommables":"seul"}})")),
              (Table{{UniChaine(), UniChaine(u"seul")}}));
    Lecteur const &l = Lecteurs()[2];
    // A null table means no codes and gives no line, while the bodies below, where the member is
    // absent or a code is not a text, give one each.
    Issue i = Lis(l, U(R"({"resultat":{"codesConsommables":null}})"));
    EXPECT_FALSE(i.donne);
    EXPECT_TRUE(i.lignes.isEmpty());
    for (char const *corps : {R"({"codesConsommables":{}})", R"({"resultat":{}})",
                              R"({"resultat":{"codesConsommables":{"a":1}}})",
                              R"({"resultat":{"codesConsommables":[null]}})"}) {
        i = Lis(l, U(corps));
        EXPECT_FALSE(i.donne) << corps;
        EXPECT_EQ(i.lignes.size(), 1) << corps;
    }
}

TEST(ReponsesCompte, ServicesExternes)
{
    // A null list is a success with no services, so a caller must tell an empty list from no
    // value.
    auto s = LisServicesExternes(U(R"({"resultat":{"liste":null}})"));
    ASSERT_TRUE(s.has_value());
    EXPECT_TRUE(s->empty());
    // The list may also be an object. Its members are written z then a, and come out a then z.
    s = LisServicesExternes(U(R"({"resultat":{"liste":{"z":{"cle":"z","nom":"Z","url":"uz"},
        "a":{"cle":"a","nom":"A","url":"ua","icone":"iV-B_Rw=="}}}})"));
    ASSERT_TRUE(s.has_value());
    ASSERT_EQ(s->size(), 2u);
    // An object's members in the byte order of their names; the icon in the
    // standard alphabet.
    EXPECT_EQ((*s)[0].cle, UniChaine(u"a"));
    EXPECT_EQ((*s)[0].icone, UniChaine(u"iV+B/Rw=="));
    EXPECT_EQ((*s)[1].url, UniChaine(u"uz"));
    EXPECT_TRUE((*s)[1].icone.EstVide());
    // One bad entry refuses the whole list: an entry that is not an object, one without a URL, or
    // one whose icon is null. An absent icon is accepted and reads as empty.
    for (char const *corps : {R"({"resultat":{"liste":"x"}})", R"({"resultat":{"liste":[1]}})",
                              R"({"resultat":{"liste":[{"cle":"k","nom":"n"}]}})",
                              R"({"resultat":{"liste":[{"cle":"k","nom":"n","url":"u","icone":null}]}})",
                              R"({"resultat":{}})"})
        EXPECT_FALSE(LisServicesExternes(U(corps)).has_value()) << corps;
}

TEST(ReponsesCompte, TypeEtRenouvellement)
{
    EXPECT_EQ(LisTypeAuthentification(U(R"({"resultat":{"typeConnexion":"standard"}})")), kAuthentificationStandard);
    EXPECT_EQ(LisTypeAuthentification(U(R"({"resultat":{"typeConnexion":"saml"}})")), kAuthentificationSaml);
    // The comparison respects case: "SAML" is a text the reader accepts, but it counts as another
    // type, not as saml.
    EXPECT_EQ(LisTypeAuthentification(U(R"({"resultat":{"typeConnexion":"SAML"}})")), kAuthentificationAutre);
    Lecteur const &l = Lecteurs()[4];
    // Once "resultat" is there, an absent type is silent, even when "resultat" is a text or null.
    // A type that is not a text, or a body without "resultat", gives no value either.
    for (char const *silencieux : {R"({"resultat":{}})", R"({"resultat":"standard"})", R"({"resultat":null})"}) {
        Issue const i = Lis(l, U(silencieux));
        EXPECT_FALSE(i.donne) << silencieux;
        EXPECT_TRUE(i.lignes.isEmpty()) << silencieux;
    }
    EXPECT_FALSE(LisTypeAuthentification(U(R"({"resultat":{"typeConnexion":1}})")).has_value());
    EXPECT_FALSE(LisTypeAuthentification(U(R"({})")).has_value());

    EXPECT_EQ(LisJetonRenouvele(U(R"({"resultat":{"jeton":"nouveau+/="}})")), UniChaine(u"nouveau+/="));
    EXPECT_FALSE(LisJetonRenouvele(U(R"({"resultat":{"jeton":null}})")).has_value());
    EXPECT_FALSE(LisJetonRenouvele(U(R"({"resultat":{}})")).has_value());
}

TEST(ReponsesCompte, DetailsErreur)
{
    struct Cas {
        char const *corps;
        // The number is expected as text, because that is how the details carry it. Fractions are
        // cut towards zero (128.9 gives 128, -3.5 gives -3), true and false give 1 and 0, and a
        // number outside the 32-bit signed range refuses the body: 2147483647 passes, 2147483648
        // does not.
        char const *code; // null: nothing given
    } const cas[] = {
        {R"({"code":128,"message":"m"})", "128"},
        {R"({"code":128.9,"message":"m"})", "128"},
        {R"({"code":-3.5,"message":"m"})", "-3"},
        {R"({"code":true,"message":"m"})", "1"},
        {R"({"code":false,"message":"m"})", "0"},
        {R"({"code":2147483647,"message":"m"})", "2147483647"},
        {R"({"code":2147483648,"message":"m"})", nullptr},
        {R"({"code":-2147483649,"message":"m"})", nullptr},
        {R"({"code":1e40,"message":"m"})", nullptr},
        {R"({"code":"128","message":"m"})", nullptr},
        {R"({"code":128})", nullptr},
        {R"({"code":128,"message":null})", nullptr},
        {R"({"message":"m"})", nullptr},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.corps);
        std::optional<DErreur::Details> const d = LisDetailsErreur(U(c.corps));
        // Stops the test when presence differs from what is expected, so that the lines below read
        // the details only where a code was expected.
        ASSERT_EQ(d.has_value(), c.code != nullptr);
        if (!d)
            continue;
        // The number and the message, nothing else; the HTTP status is not this reader's to add.
        EXPECT_EQ(d->size(), 2u);
        EXPECT_EQ(d->at(eCleErreurSousJacente), ValeurInfoErreur(U(c.code)));
        EXPECT_EQ(d->at(eCleMessage), ValeurInfoErreur(UniChaine(u"m")));
    }
}

TEST(ReponsesCompte, CorpsImmense)
{
    // Ten megabytes of one token: read whole.
    std::string const corps = R"({"resultat":{"jeton":")" + std::string(10 << 20, 'j') + R"("}})";
    std::optional<UniChaine> const jeton = LisJetonRenouvele(U(corps.c_str()));
    ASSERT_TRUE(jeton.has_value());
    // 10 << 20 is 10,485,760 characters. Comparing the length shows that nothing was cut, without
    // printing the token on a failure.
    EXPECT_EQ(jeton->Longueur(), 10 << 20);
}

} // namespace
