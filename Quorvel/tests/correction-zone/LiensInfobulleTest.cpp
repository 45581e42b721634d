// The bubble's reading of outside text: its page's links, the pronunciation
// addresses they name and the engine's marked-up spellings.

#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/LiensInfobulle.h"

namespace {

// Looks a parameter up without inserting it and answers "<absent>" when the key is missing, so a
// missing key stays distinct from one with an empty value. The "fichier" row below relies on this
// to state that a refused address yields no "action" at all.
std::string Valeur(ParametresLien const &p, char const *cle)
{
    auto const it = p.find(cle);
    return it == p.end() ? std::string("<absent>") : it->second;
}

// One link with the action it must give and a single parameter to look up. A row says nothing
// about the link's other parameters, so a case about two of them needs two rows.
struct CasLien {
    char const *nom;
    char const *url;
    TypeActionQorvinfobulle action;
    char const *cle;
    char const *valeur;
};

// The action and the parameters are read independently: an unknown or missing action gives
// kQorvinfobulleAucune, yet the parameters can still be looked up. When a key is repeated the
// first value wins, so "action=afficherGuides&action=devoiler" stays afficherGuides. A web address
// is kept whole under "urlExterne". Reading does not judge that address: the "javascript" row gets
// its file: address back unchanged, and EstAdresseWebOuvrable, tested next, is what answers false
// for it.
TEST(LiensInfobulle, ChaqueLienDonneSonActionEtSesParametres)
{
    CasLien const cas[] = {
        {"dicos_fragment", "quorvel:action=afficherDicosSelonFragment&mot=maison", kQorvinfobulleAfficherDicosSelonFragment,
         "mot", "maison"},
        {"dicos_mot", "quorvel:action=afficherDicosSelonMotCourant", kQorvinfobulleAfficherDicosSelonMotCourant,
         "action", "afficherDicosSelonMotCourant"},
        {"guides", "quorvel:action=afficherGuides&noArticle=12", kQorvinfobulleAfficherGuides, "noArticle", "12"},
        {"double_clic", "quorvel:action=motDoubleCliquay", kQorvinfobulleMotDoubleCliquay, "action", "motDoubleCliquay"},
        {"redimensionner", "quorvel:action=redimensionner", kQorvinfobulleRedimensionner, "action", "redimensionner"},
        {"reglages", "quorvel:action=afficherReglages&reglage=x", kQorvinfobulleAfficherReglages, "reglage", "x"},
        {"alertes", "quorvel:action=afficherAlertesPerso", kQorvinfobulleAfficherAlertesPerso, "action",
         "afficherAlertesPerso"},
        {"devoiler", "quorvel:action=devoiler", kQorvinfobulleDevoiler, "action", "devoiler"},
        {"prononciation", "quorvel:action=jouerPrononciation&urlFichier=fr/maison", kQorvinfobulleJouerPrononciation,
         "urlFichier", "fr/maison"},
        {"requete", "qorvdico:?action=afficherGuides&x=1", kQorvinfobulleAfficherGuides, "x", "1"},
        {"sans_action", "quorvel:mot=maison", kQorvinfobulleAucune, "mot", "maison"},
        {"action_inconnue", "quorvel:action=formaterDisque", kQorvinfobulleAucune, "action", "formaterDisque"},
        {"action_repetee", "quorvel:action=afficherGuides&action=devoiler", kQorvinfobulleAfficherGuides, "action",
         "afficherGuides"},
        {"echappement_casse", "quorvel:action=afficherGuides&mot=%G1%", kQorvinfobulleAfficherGuides, "action",
         "afficherGuides"},
        {"web", "https://exemple.org/page", kQorvinfobulleAfficherLienURL, "urlExterne", "https://exemple.org/page"},
        // The address keeps its own query: "&" and "=" stay in the value.
        {"web_avec_requete", "https://exemple.org/p?a=1&b=2", kQorvinfobulleAfficherLienURL, "urlExterne",
         "https://exemple.org/p?a=1&b=2"},
        // A query naming an action cannot change the link's action.
        {"web_qui_change_action", "http://exemple.org/?x&action=afficherReglages", kQorvinfobulleAfficherLienURL,
         "urlExterne", "http://exemple.org/?x&action=afficherReglages"},
        {"javascript", "javascript:action=afficherLienURL&urlExterne=file:///etc/passwd", kQorvinfobulleAfficherLienURL,
         "urlExterne", "file:///etc/passwd"},
        {"fichier", "file:///etc/passwd", kQorvinfobulleAucune, "action", "<absent>"},
    };
    for (CasLien const &c : cas) {
        // Both checks below report the same source line for every row, so the trace is what tells
        // which link failed.
        SCOPED_TRACE(c.nom);
        // LisLien receives an address QUrl has already parsed, in its default tolerant mode. The
        // row with the broken escapes "%G1%" therefore checks the two together, and it leaves open
        // what "mot" becomes.
        LiensInfobulle::LienLu const lu = LiensInfobulle::LisLien(QUrl(QString::fromUtf8(c.url)));
        EXPECT_EQ(lu.action, c.action);
        EXPECT_EQ(Valeur(lu.parametres, c.cle), c.valeur);
    }
}

TEST(LiensInfobulle, SeulesLesAdressesWebAvecHoteSOuvrent)
{
    struct {
        char const *adresse;
        bool ouvrable;
    } const cas[] = {
        {"https://exemple.org/", true},  {"http://exemple.org/a?b=c", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},  {"https://", false},                {"ftp://exemple.org/", false},
        {"exemple.org", false},          {"", false},                        {"http:/chemin", false},
    };
    for (auto const &c : cas)
        EXPECT_EQ(LiensInfobulle::EstAdresseWebOuvrable(QString::fromUtf8(c.adresse)), c.ouvrable) << c.adresse;
}

// Odd input must neither lose the action nor shorten a value.
TEST(LiensInfobulle, LesLiensDeTailleOuDOctetsQuelconquesNeCassentRien)
{
    QString const long100k = QStringLiteral("quorvel:action=afficherGuides&mot=") + QString(100000, QLatin1Char('x'));
    LiensInfobulle::LienLu const lu = LiensInfobulle::LisLien(QUrl(long100k));
    EXPECT_EQ(lu.action, kQorvinfobulleAfficherGuides);
    // The full length is compared, so a limit that cut the value would show here even though the
    // action was read correctly.
    EXPECT_EQ(Valeur(lu.parametres, "mot").size(), 100000u);
    // Invalid UTF-8 once decoded.
    LiensInfobulle::LienLu const utf = LiensInfobulle::LisLien(QUrl(QStringLiteral("quorvel:action=devoiler&mot=%FF%FE")));
    // The bytes FF and FE never occur in valid UTF-8. Only the action is checked; the text "mot"
    // ends up with is left open.
    EXPECT_EQ(utf.action, kQorvinfobulleDevoiler);
    EXPECT_EQ(LiensInfobulle::LisLien(QUrl()).action, kQorvinfobulleAucune);
}

TEST(LiensInfobulle, LAdresseDePrononciationResteChezLeService)
{
    struct {
        char const *nom;
        char const *base;
        char const *fichier;
        char const *attendu;  // null: refused
    } const cas[] = {
        {"service", "https://svc.example/audio/", "fr/maison.ogg", "https://svc.example/audio/fr%2Fmaison.ogg"},
        {"service_sans_barre", "https://svc.example/audio", "a.ogg", "https://svc.example/audio/a.ogg"},
        {"hote_change", "https://svc.example", ".evil.net/a.ogg", "https://svc.example/.evil.net%2Fa.ogg"},
        {"autre_hote", "https://svc.example/", "//evil.net/a.ogg", "https://svc.example/%2F%2Fevil.net%2Fa.ogg"},
        {"remonte", "https://svc.example/audio/", "..", nullptr},
        {"remonte_encode", "https://svc.example/audio/", "../../x", "https://svc.example/audio/..%2F..%2Fx"},
        {"schema_absolu", "https://svc.example/", "https://evil.net/a", "https://svc.example/https%3A%2F%2Fevil.net%2Fa"},
        {"service_http", "http://svc.example/", "a.ogg", nullptr},
        {"vide", "https://svc.example/", "", nullptr},
        {"voix_locale", "quorvel-voix:", "fr/maison", "quorvel-voix:fr/maison"},
        {"voix_locale_region", "quorvel-voix:", "en-GB/colour", "quorvel-voix:en-GB/colour"},
        {"voix_locale_apostrophe", "quorvel-voix:", "fr/aujourd’hui", "quorvel-voix:fr/aujourd’hui"},
        {"voix_locale_chemin", "quorvel-voix:", "fr/../../etc", nullptr},
        {"voix_locale_option", "quorvel-voix:", "fr/--help", nullptr},
        {"voix_locale_sans_langue", "quorvel-voix:", "maison", nullptr},
        {"voix_locale_controle", "quorvel-voix:", "fr/a\nb", nullptr},
        {"base_vide", "", "fr/maison", "quorvel-voix:fr/maison"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::optional<QString> const a =
            LiensInfobulle::AdressePrononciation(QString::fromUtf8(c.base), QString::fromUtf8(c.fichier));
        // The refused rows are handled first because comparing a std::string with a null char
        // pointer is undefined.
        if (c.attendu == nullptr) {
            EXPECT_FALSE(a.has_value()) << a.value_or(QString()).toStdString();
        } else {
            // An assertion rather than an expectation, since the next lines dereference the
            // optional. A failure here ends the test, leaving the later rows unchecked.
            ASSERT_TRUE(a.has_value());
            EXPECT_EQ(a->toStdString(), c.attendu);
            // Parsing the result again checks the host Qt would contact, not just the spelling.
            // Local voice addresses have no host to compare.
            if (a->startsWith(QLatin1String("https:"))) {
                EXPECT_EQ(QUrl(*a).host(), QStringLiteral("svc.example"));
            }
        }
    }
}

// A tag of the table is rewritten only when it is properly paired and nested; anything else is
// escaped as text. Crossed pairs therefore turn all four tags into text, while "superbref"
// vanishes and keeps its content. Entities in the input are escaped once more, "&amp;" giving
// "&amp;amp;", so that they display as they were written.
TEST(LiensInfobulle, LesBalisesDeLaTableDeviennentDuBaliseEtLeResteDuTexte)
{
    struct {
        char const *nom;
        // The "controles" row splits its literals because a hexadecimal escape takes every hex
        // digit that follows: "\x01b" would be a single escape, not a control character and a "b".
        char const *texte;
        char const *attendu;
    } const cas[] = {
        {"corr", "<corr>maison</corr>", "<font color=\"#008000\"><b>maison</b></font>"},
        {"retablir", "<retablir>x</retablir>", "<font color=\"#C80000\">x</font>"},
        {"reformulation", "<Reformulation>x</Reformulation>", "<font color=\"#606060\"><b>x</b></font>"},
        {"proposition", "a <proposition>b</proposition> c", "a <i>b</i> c"},
        {"orig", "<orig>x</orig>", "<b>x</b>"},
        {"superbref", "a<superbref>b</superbref>c", "abc"},
        {"imbriquees", "<corr>a<orig>b</orig></corr>", "<font color=\"#008000\"><b>a<b>b</b></b></font>"},
        // The document's own characters stay characters.
        {"balise_du_document", "<b>gras</b>", "&lt;b&gt;gras&lt;/b&gt;"},
        {"entite_du_document", "&lt;b&gt; &amp;", "&amp;lt;b&amp;gt; &amp;amp;"},
        {"image", "<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"ouverte_seule", "<corr>maison", "&lt;corr&gt;maison"},
        {"fermee_seule", "maison</corr>", "maison&lt;/corr&gt;"},
        {"croisees", "<corr>a<orig>b</corr>c</orig>", "&lt;corr&gt;a&lt;orig&gt;b&lt;/corr&gt;c&lt;/orig&gt;"},
        {"inconnue", "<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
        {"chevron_seul", "a < b > c", "a &lt; b &gt; c"},
        {"guillemet", "\"x\"", "&quot;x&quot;"},
        {"controles", "a\x01" "b\x7f" "c\td", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\td"},
        {"vide", "", ""},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(LiensInfobulle::RecrisGraphie(QString::fromUtf8(c.texte)).toStdString(), c.attendu);
    }
}

TEST(LiensInfobulle, LesSurrogatsSeulsEtLesTresLonguesPropositionsRestentDuTexte)
{
    // Built unit by unit, because UTF-8 has no valid form for a lone surrogate and fromUtf8 could
    // not supply one.
    QString seul;
    seul.append(QChar(0xD800));
    seul.append(QLatin1Char('a'));
    seul.append(QChar(0xDC00));
    // The high surrogate is followed by a letter and the low one has nothing before it to pair
    // with, so each becomes U+FFFD and the length stays three.
    EXPECT_EQ(LiensInfobulle::RecrisGraphie(seul), QString(QChar(0xFFFD)) + QLatin1Char('a') + QChar(0xFFFD));
    QString const paire = QString::fromUtf8("\xF0\x9F\x98\x80");  // a valid pair stays
    EXPECT_EQ(LiensInfobulle::RecrisGraphie(paire), paire);

    // The last of the 10000 "<" touches "</corr>", so the closing tag must still be found right
    // after a stray bracket.
    QString const longue = QStringLiteral("<corr>") + QString(10000, QLatin1Char('<')) + QStringLiteral("</corr>");
    QString const r = LiensInfobulle::RecrisGraphie(longue);
    EXPECT_TRUE(r.startsWith(QStringLiteral("<font color=\"#008000\"><b>&lt;&lt;")));
    // Exactly 10000 means no bracket was lost and neither "corr" tag was escaped, as each of those
    // would have added one.
    EXPECT_EQ(r.count(QStringLiteral("&lt;")), 10000);
}

// Tags have to go before entities are decoded. In the other order "&lt;b&gt;" would become "<b>"
// and be removed as a tag, instead of staying in the result as text.
TEST(LiensInfobulle, SansBalisesLitLeTexte)
{
    EXPECT_EQ(LiensInfobulle::SansBalises(QStringLiteral("<html><b>a</b> &lt;b&gt; &amp;</html>")),
              QStringLiteral("a <b> &"));
    // A tag that is never closed is dropped up to the end of the text, whereas RecrisGraphie keeps
    // a lone "<" as a character.
    EXPECT_EQ(LiensInfobulle::SansBalises(QStringLiteral("a <b")), QStringLiteral("a "));
}

} // namespace
