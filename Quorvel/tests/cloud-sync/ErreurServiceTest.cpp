// The error record of the online services: its domains, its details and the
// text form the synchronisation traces print.

#include <climits>
#include <string>

#include <QObject>
#include <QRegularExpression>
#include <QVariant>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/DErreur.h"

namespace {

// The text form without its address, which only has to be hexadecimal.
QString SansAdresse(DErreur const &erreur)
{
    // The expectation is the non-fatal form because gtest's ASSERT macros need a function
    // returning void. When the prefix is missing, the text comes back whole and the caller's
    // comparison fails as well.
    QString texte = erreur.DonneTexte();
    QRegularExpression const adresse(QStringLiteral("^\\[DErreur 0x[0-9a-f]+\\] "));
    EXPECT_TRUE(adresse.match(texte).hasMatch()) << texte.toStdString();
    return texte.remove(adresse);
}

TEST(ErreurService, Constructions)
{
    DErreur const sans(kDomaineServicesBrenmar, -42);
    EXPECT_EQ(sans.DonneDomaine(), kDomaineServicesBrenmar);
    EXPECT_EQ(sans.DonneCode(), -42);
    EXPECT_FALSE(sans.DonneDetails().has_value());
    // Leaving the details out and passing std::nullopt must build equal records.
    EXPECT_EQ(DErreur(kDomaineServicesBrenmar, -42, std::nullopt), sans);

    DErreur::Details details{{eCleMessage, UniChaine(u"refusé")},
                             {eCleDoublons, std::vector<UniChaine>{UniChaine(u"a"), UniChaine(u"b")}}};
    DErreur const avec(kDomaineClientNuvaris, 304, details);
    // The record keeps a copy: later changes of the caller's map stay there.
    details[eCleMessage] = UniChaine(u"changé");
    details.erase(eCleDoublons);
    ASSERT_TRUE(avec.DonneDetails().has_value());
    // Both entries are still there although the caller's map is down to one.
    EXPECT_EQ(avec.DonneDetails()->size(), 2u);
    EXPECT_EQ(avec.DonneDetailTexte(eCleMessage), UniChaine(u"refusé"));
    // A list is not a text.
    EXPECT_FALSE(avec.DonneDetailTexte(eCleDoublons).has_value());
    // An absent key gives the same empty result as a value of another type, so a caller cannot
    // tell the two apart from this call.
    EXPECT_FALSE(avec.DonneDetailTexte(eCleTtl).has_value());

    DErreur copie = avec;
    EXPECT_EQ(copie, avec);
    // The copy holds two details at this point and the source none: assignment has to drop the old
    // details as well as replace the domain and the code.
    copie = sans;
    EXPECT_EQ(copie, sans);
    EXPECT_FALSE(copie == avec);
}

TEST(ErreurService, DomainesComparesParLeursLettres)
{
    // A copy of the constant's text, at another address, is the same domain.
    std::string const copie(kDomaineServicesBrenmar);
    // Guards the premise: with a shared buffer, a comparison of addresses would pass the test too.
    // The casts make gtest print addresses instead of characters.
    ASSERT_NE(static_cast<void const *>(copie.data()), static_cast<void const *>(kDomaineServicesBrenmar.data()));
    DErreur const a(kDomaineServicesBrenmar, 7);
    DErreur const b(copie, 7);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b.EstDuDomaine(kDomaineServicesBrenmar));
    EXPECT_FALSE(b.EstDuDomaine(kDomaineFavoris));
    // Another domain, a prefix of the domain, another code, other details.
    EXPECT_FALSE(DErreur(kDomaineClientNuvaris, 7) == a);
    // The first ten letters are "com.brenma"; a comparison stopping at the shorter length would
    // wrongly find them equal.
    EXPECT_FALSE(DErreur(kDomaineServicesBrenmar.substr(0, 10), 7) == a);
    EXPECT_FALSE(DErreur(kDomaineServicesBrenmar, INT64_MAX) == a);
    // Equality tells an empty map from no details at all, although the text form prints both the
    // same way.
    EXPECT_FALSE(DErreur(kDomaineServicesBrenmar, 7, DErreur::Details{}) == a);

    // Spelled out as literals, since a comparison against the constant itself would not notice a
    // change of its text.
    EXPECT_EQ(kDomaineServicesBrenmar, "com.brenmar.Quorvel.ServicesBrenmar");
    EXPECT_EQ(kDomaineClientNuvaris, "com.brenmar.Quorvel.ClientNuvaris");
    EXPECT_EQ(kDomaineFavoris, "com.brenmar.Quorvel.favoris");
}

// Each row pins one rule of the printed form. Details follow the order of the keys, not that of
// the initialiser: httpStatusCode is given first below and printed last. Each list element is
// preceded by a space, so two names give "[ Un Deux]" and none gives "[]"; map pairs follow each
// other with no separator, as in "{{a, 1}{b, 2}}". Texts are neither quoted nor escaped, so the
// result is for reading, not for a JSON parser.
TEST(ErreurService, FormeTexte)
{
    using Liste = std::vector<UniChaine>;
    using Table = std::map<UniChaine, UniChaine>;
    struct Cas {
        char const *nom;
        DErreur erreur;
        // What must remain once SansAdresse has cut the prefix, as null-terminated UTF-16 because
        // some texts carry accents.
        char16_t const *attendu;
    } const cas[] = {
        {"sans details: the brace follows the code", DErreur(kDomaineServicesBrenmar, 200),
         u"{\"domaine\": com.brenmar.Quorvel.ServicesBrenmar, \"code\": 200}"},
        {"empty details print as none", DErreur(kDomaineFavoris, 1, DErreur::Details{}),
         u"{\"domaine\": com.brenmar.Quorvel.favoris, \"code\": 1}"},
        {"negative code, no grouping", DErreur(kDomaineClientNuvaris, -1234567),
         u"{\"domaine\": com.brenmar.Quorvel.ClientNuvaris, \"code\": -1234567}"},
        {"extreme code", DErreur(kDomaineClientNuvaris, INT64_MIN),
         u"{\"domaine\": com.brenmar.Quorvel.ClientNuvaris, \"code\": -9223372036854775808}"},
        {"keys in ascending order, texts unquoted",
         DErreur(kDomaineServicesBrenmar, 201,
                 DErreur::Details{{eCleHttpStatusCode, UniChaine(u"401")},
                                  {eCleMessage, UniChaine(u"Jeton expiré")},
                                  {eCleErreurSousJacente, UniChaine(u"121")}}),
         u"{\"domaine\": com.brenmar.Quorvel.ServicesBrenmar, \"code\": 201, \"erreurSousJacente\": 121, "
         u"\"message\": Jeton expiré, \"httpStatusCode\": 401}"},
        {"every key", DErreur(kDomaineServicesBrenmar, 300,
                              DErreur::Details{{eCleErreurSousJacente, UniChaine(u"0")},
                                               {eCleMessage, UniChaine(u"m")},
                                               {eCleExplication, UniChaine(u"e")},
                                               {eCleHttpStatusCode, UniChaine(u"417")},
                                               {eCleJsonErreur, UniChaine(u"{\"a\":1}")},
                                               {eCleTtl, UniChaine(u"30")},
                                               {eCleDoublons, Liste{}}}),
         u"{\"domaine\": com.brenmar.Quorvel.ServicesBrenmar, \"code\": 300, \"erreurSousJacente\": 0, "
         u"\"message\": m, \"explication\": e, \"httpStatusCode\": 417, \"jsonErreur\": {\"a\":1}, \"ttl\": 30, "
         u"\"doublons\": []}"},
        {"a list of two names", DErreur(kDomaineServicesBrenmar, 304,
                                        DErreur::Details{{eCleDoublons, Liste{UniChaine(u"Un"), UniChaine(u"Deux")}}}),
         u"{\"domaine\": com.brenmar.Quorvel.ServicesBrenmar, \"code\": 304, \"doublons\": [ Un Deux]}"},
        {"a map, pairs in key order",
         DErreur(kDomaineClientNuvaris, 304,
                 DErreur::Details{{eCleDoublons, Table{{UniChaine(u"b"), UniChaine(u"2")},
                                                       {UniChaine(u"a"), UniChaine(u"1")}}}}),
         u"{\"domaine\": com.brenmar.Quorvel.ClientNuvaris, \"code\": 304, \"doublons\": {{a, 1}{b, 2}}}"},
        {"an empty map", DErreur(kDomaineClientNuvaris, 304, DErreur::Details{{eCleDoublons, Table{}}}),
         u"{\"domaine\": com.brenmar.Quorvel.ClientNuvaris, \"code\": 304, \"doublons\": {}}"},
        {"an unknown key has an empty name",
         DErreur(kDomaineFavoris, 99, DErreur::Details{{static_cast<eCleInfoErreur>(42), UniChaine(u"x")}}),
         u"{\"domaine\": com.brenmar.Quorvel.favoris, \"code\": 99, \"\": x}"},
    };
    for (Cas const &c : cas) {
        // Names the row in a failure message; the expectation below is non-fatal, so the remaining
        // rows still run.
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(SansAdresse(c.erreur), QString::fromUtf16(c.attendu));
    }
}

TEST(ErreurService, AdresseStablePourUnRecord)
{
    // Both records live until the end of the test, so their addresses cannot coincide. They hold
    // equal values, yet their texts differ by the address: compare records with ==, never through
    // DonneTexte.
    DErreur const a(kDomaineServicesBrenmar, 1);
    DErreur const b(kDomaineServicesBrenmar, 1);
    EXPECT_EQ(a.DonneTexte(), a.DonneTexte());
    EXPECT_FALSE(a.DonneTexte() == b.DonneTexte());
}

TEST(ErreurService, TypesQt)
{
    DErreur::EnregistreTypesQt();
    // A second registration must be harmless. Registration comes before the look-ups because
    // fromName finds a custom type only once its name is registered.
    DErreur::EnregistreTypesQt();
    EXPECT_TRUE(QMetaType::fromName("DErreur").isValid());
    EXPECT_TRUE(QMetaType::fromName("std::optional<DErreur>").isValid());
    // A valid name is not enough: it must lead to this very type.
    EXPECT_EQ(QMetaType::fromName("DErreur"), QMetaType::fromType<DErreur>());
    // A record travels through a QVariant intact, details and all.
    DErreur const erreur(kDomaineServicesBrenmar, 201, DErreur::Details{{eCleMessage, UniChaine(u"m")}});
    QVariant const v = QVariant::fromValue(std::optional<DErreur>(erreur));
    // Asking a QVariant for a type it cannot convert to yields a default value, here an empty
    // optional, so this check must stop the test before the dereference below.
    ASSERT_TRUE(v.value<std::optional<DErreur>>().has_value());
    EXPECT_EQ(*v.value<std::optional<DErreur>>(), erreur);
}

} // namespace
