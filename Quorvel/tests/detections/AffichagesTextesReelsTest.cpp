// The sentence displays on the staged French and English modules over the
// evaluation texts: lines of texte_fr.txt (texte_en.txt) with misspellings of
// fautes_fr.tsv (fautes_en.tsv) and typography faults of the "espaces" and
// "conventions" rows of regles_fr.tsv (regles_en.tsv). Every misspelled word
// has a language underline over it whose window text reads the word and whose
// range converted to the document gives the word's place in the source text;
// every typography fault has a typography underline over the characters
// that differ from the row's corrected form.

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/detections/CorrectionEssai.h"

namespace {

using essais_affichages::CorrectionEssai;

// The tests run in their source folder.
QString const kEvaluation = QStringLiteral("../../../modules/evaluation/");

QStringList Lignes(QString const &fichier)
{
    std::ifstream f((kEvaluation + fichier).toStdString(), std::ios::binary);
    std::stringstream tout;
    tout << f.rdbuf();
    QStringList lignes;
    for (QString const &l : QString::fromUtf8(tout.str()).split(QLatin1Char('\n')))
        if (!l.isEmpty() && !l.startsWith(QLatin1Char('#')))
            lignes << l;
    return lignes;
}

struct Faute {
    QString mot;
    int position; // in the source text
};

struct TexteEvaluation {
    QString texte;
    std::vector<Faute> fautes;
    // Start and end of each typography line in the source text.
    std::vector<std::pair<int, int>> typographie;
    // Start and end of the characters that differ from the row's corrected
    // form (the typed side), in the source text.
    std::vector<std::pair<int, int>> ecarts;
};

// The first lines of the text, each with one word misspelled (the first
// misspelling whose word stands whole in the line), then the typography rows.
TexteEvaluation Construis(QString const &langue, int nbLignes, int nbTypo)
{
    TexteEvaluation t;
    QStringList const lignes = Lignes(QStringLiteral("texte_%1.txt").arg(langue));
    QStringList const fautes = Lignes(QStringLiteral("fautes_%1.tsv").arg(langue));
    std::vector<std::pair<QString, QString>> paires;
    for (QString const &l : fautes) {
        QStringList const c = l.split(QLatin1Char('\t'));
        if (c.size() >= 2)
            paires.emplace_back(c[0], c[1]);
    }
    std::vector<bool> prises(paires.size(), false);
    for (int i = 0; i < nbLignes && i < lignes.size(); ++i) {
        QString ligne = lignes[i];
        for (std::size_t k = 0; k < paires.size(); ++k) {
            if (prises[k])
                continue;
            QRegularExpression const mot(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(paires[k].second)));
            QRegularExpressionMatch const m = mot.match(ligne);
            if (!m.hasMatch())
                continue;
            prises[k] = true;
            ligne.replace(m.capturedStart(), m.capturedLength(), paires[k].first);
            t.fautes.push_back({paires[k].first, static_cast<int>(t.texte.size() + m.capturedStart())});
            break;
        }
        t.texte += ligne + QLatin1Char('\n');
    }
    int nb = 0;
    for (QString const &l : Lignes(QStringLiteral("regles_%1.tsv").arg(langue))) {
        QStringList const c = l.split(QLatin1Char('\t'));
        if (c.size() < 3 || (c[0] != QStringLiteral("espaces") && c[0] != QStringLiteral("conventions")) || nb >= nbTypo)
            continue;
        ++nb;
        t.texte += QLatin1Char('\n');
        int const debut = static_cast<int>(t.texte.size());
        t.typographie.emplace_back(debut, static_cast<int>(debut + c[1].size()));
        QString const &tape = c[1];
        QString const &attendu = c[2];
        int prefixe = 0;
        while (prefixe < tape.size() && prefixe < attendu.size() && tape[prefixe] == attendu[prefixe])
            ++prefixe;
        int suffixe = 0;
        while (suffixe < tape.size() - prefixe && suffixe < attendu.size() - prefixe &&
               tape[tape.size() - 1 - suffixe] == attendu[attendu.size() - 1 - suffixe])
            ++suffixe;
        t.ecarts.emplace_back(debut + prefixe, static_cast<int>(debut + tape.size() - suffixe));
        t.texte += c[1] + QLatin1Char('\n');
    }
    return t;
}

class TextesReels : public ::testing::TestWithParam<char const *> {
protected:
    void SetUp() override { ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr); }
};

TEST_P(TextesReels, SoulignesSurLesFautes)
{
    TexteEvaluation const t = Construis(QString::fromLatin1(GetParam()), 12, 4);
    ASSERT_GE(t.fautes.size(), 8u);
    ASSERT_EQ(t.typographie.size(), 4u);
    CorrectionEssai c({t.texte.toStdU16String()});
    c.Affiche(false);
    c.Analyse();
    EXPECT_EQ(c.PrendsLesAnalyses(), c.Nb());
    EXPECT_EQ(c.fenetre.Texte(), c.TexteAttendu());

    // Every underline with a state, by kind, as its document range.
    struct Trouve {
        int genre;
        int debutDoc, finDoc;
        QString texteFenetre;
    };
    std::vector<Trouve> soulignes;
    for (int i = 0; i < c.Nb(); ++i) {
        Affichage *a = c.A(i);
        ASSERT_TRUE(a->EstAnalysee()) << i;
        for (auto const &record : a->DonneJetons())
            for (int genre : {AffichageJeton::kSouligneLangue, AffichageJeton::kSouligneTypographie}) {
                Souligne *s = record->DonneSouligne(genre);
                if (s == nullptr || s->DonneCodeEtat() == 0)
                    continue;
                int debut = 0, fin = 0;
                a->DonneBornesSouligne(*s, debut, fin);
                soulignes.push_back({genre, a->ConvertisPositionVersTexteur(debut, true),
                                     a->ConvertisPositionVersTexteur(fin, false),
                                     c.fenetre.Texte().mid(debut, fin - debut)});
            }
    }
    for (Faute const &f : t.fautes) {
        SCOPED_TRACE(f.mot.toStdString());
        bool trouve = false;
        for (Trouve const &s : soulignes)
            if (s.genre == AffichageJeton::kSouligneLangue && s.debutDoc <= f.position &&
                s.finDoc >= f.position + f.mot.size()) {
                trouve = true;
                EXPECT_TRUE(s.texteFenetre.contains(f.mot)) << s.texteFenetre.toStdString();
                EXPECT_EQ(t.texte.mid(s.debutDoc, s.finDoc - s.debutDoc), s.texteFenetre);
            }
        EXPECT_TRUE(trouve) << "a language underline over the misspelling";
    }
    // No correct word is underlined: every language underline is over a
    // misspelling.
    for (Trouve const &s : soulignes) {
        if (s.genre != AffichageJeton::kSouligneLangue)
            continue;
        bool surFaute = false;
        for (Faute const &f : t.fautes)
            surFaute = surFaute || (s.debutDoc <= f.position && s.finDoc >= f.position + f.mot.size());
        EXPECT_TRUE(surFaute) << s.texteFenetre.toStdString();
    }
    for (std::size_t k = 0; k < t.typographie.size(); ++k) {
        auto const [debut, fin] = t.typographie[k];
        SCOPED_TRACE(t.texte.mid(debut, fin - debut).toStdString());
        // The underline lies over the fault: over the differing characters,
        // or beside them when the fault is a missing or extra blank.
        auto const [ecartDebut, ecartFin] = t.ecarts[k];
        bool trouve = false;
        for (Trouve const &s : soulignes)
            if (s.genre == AffichageJeton::kSouligneTypographie && s.debutDoc >= debut && s.finDoc <= fin &&
                s.debutDoc <= ecartFin && s.finDoc >= ecartDebut)
                trouve = true;
        EXPECT_TRUE(trouve) << "a typography underline over the fault at "
                            << t.texte.mid(ecartDebut, std::max(1, ecartFin - ecartDebut)).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Langues, TextesReels, ::testing::Values("fr", "en"),
                         [](auto const &info) { return std::string(info.param); });

} // namespace
