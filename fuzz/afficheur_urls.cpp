// The HTML viewer's readers of outside text: the fuzzer's bytes cut at the first
// 0x01 into a content name and the rest, which is cut again into a URL text and an
// XML text. The content-name reader accepts exactly the digits-and-suffix form; the
// path check serves only regular files inside its folder (a folder made at start
// with a file inside, a file beside it and a link leading out); the style-sheet
// instruction never yields a URL, a quote or an absolute escape; the measure
// agrees with the escaped copy's length; the XML text's HTML form, when there is
// one, keeps every character of the text in order, and is its own HTML form.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <string>

#include "fuzz/GraineFuzz.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

namespace {

void VerifieAfficheur(bool condition)
{
    if (!condition)
        __builtin_trap();
}

struct DossiersFuzzAfficheur {
    QTemporaryDir racine;
    QString contenu;
    DossiersFuzzAfficheur()
    {
        QDir d(racine.path());
        d.mkpath(QStringLiteral("contenu/sous"));
        contenu = QDir(d.filePath(QStringLiteral("contenu"))).canonicalPath();
        for (char const *nom : {"contenu/a.css", "contenu/sous/b.png", "dehors.txt"}) {
            QFile f(d.filePath(QString::fromLatin1(nom)));
            if (f.open(QIODevice::WriteOnly))
                f.write("x");
        }
        QFile::link(d.filePath(QStringLiteral("dehors.txt")), d.filePath(QStringLiteral("contenu/lien.txt")));
    }
};

DossiersFuzzAfficheur &DossiersAfficheur()
{
    static DossiersFuzzAfficheur dossiers;
    return dossiers;
}

bool SansSurrogatSeul(QString const &t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].isHighSurrogate()) {
            if (i + 1 >= t.size() || !t[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (t[i].isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {
        "7.BrenmarId\x01" "brenmarapp:/CONTENU/a.css\x01<?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?><r/>",
        "2147483648.BrenmarId\x01" "brenmarapp:/CONTENU/%2e%2e/dehors.txt\x01<?xml-stylesheet href='../../xsl/g.xsl'?>",
        "1.BrenmarId.BrenmarId\x01" "file:///CONTENU/lien.txt\x01<!-- x --><?xml-stylesheet href=\"http://x/a\"?><r/>",
        "abc\x01" "brenmarapp:/CONTENU/sous/b.png%00\x01<?xml-stylesheet href=\"a.xsl\"",
        "1.BrenmarId\x01" "x\x01<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><script src=\"a.js\"/></head>"
        "<body><p>a<br/><span class='b'/></p><table><tbody><tr><td/></tr></tbody></table></body></html>",
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    auto const [nom, reste] = fuzz::Coupe(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    auto const [urlOctets, xmlOctets] = fuzz::Coupe(reste);

    QString const texteNom = QString::fromUtf8(nom.data(), qsizetype(nom.size()));
    std::optional<int> const numero = OutilsAfficheurHtml::LisNumeroContenu(texteNom);
    if (numero) {
        VerifieAfficheur(*numero >= 0);
        VerifieAfficheur(texteNom.endsWith(QStringLiteral(".BrenmarId")));
        QString const chiffres = texteNom.chopped(10);
        VerifieAfficheur(chiffres.toLongLong() == *numero);
    }

    // "CONTENU" in the URL stands for the content folder, so that the fuzzer
    // reaches real files.
    QString url = QString::fromUtf8(urlOctets.data(), qsizetype(urlOctets.size()));
    url.replace(QStringLiteral("/CONTENU"), DossiersAfficheur().contenu);
    std::optional<QString> const chemin =
        OutilsAfficheurHtml::CheminFichierAutorise(url, {DossiersAfficheur().contenu});
    if (chemin) {
        VerifieAfficheur(chemin->startsWith(DossiersAfficheur().contenu + u'/'));
        VerifieAfficheur(!chemin->endsWith(QStringLiteral("dehors.txt")) && !chemin->endsWith(QStringLiteral("lien.txt")));
        VerifieAfficheur(!chemin->contains(QStringLiteral("/../")));
    }

    QString const xml = QString::fromUtf8(xmlOctets.data(), qsizetype(xmlOctets.size()));
    QString const feuille = OutilsAfficheurHtml::ExtraisFeuilleStyle(xml);
    if (!feuille.isEmpty()) {
        VerifieAfficheur(!feuille.contains(u':') && !feuille.contains(u'"') && !feuille.contains(u'\''));
        VerifieAfficheur(!feuille.startsWith(QStringLiteral("//")) && xml.contains(feuille));
    }

    if (std::optional<QString> const html = OutilsAfficheurHtml::XhtmlPourAnalyseurHtml(xml)) {
        VerifieAfficheur(html->size() >= xml.size());
        VerifieAfficheur(OutilsAfficheurHtml::XhtmlPourAnalyseurHtml(*html) == html);
        qsizetype j = 0;
        for (QChar const c : xml) {
            while (j < html->size() && (*html)[j] != c)
                ++j;
            VerifieAfficheur(j < html->size());
            ++j;
        }
    }

    QString const &urlLue = url;
    for (QString const *t : {&texteNom, &urlLue, &xml}) {
        if (!SansSurrogatSeul(*t))
            continue;
        QByteArray const utf8 = t->toUtf8();
        VerifieAfficheur(OutilsAfficheurHtml::MesureEchappement(*t, true) == utf8.toPercentEncoding().size());
        VerifieAfficheur(OutilsAfficheurHtml::MesureEchappement(*t, false) ==
                         utf8.toPercentEncoding(QByteArrayLiteral(":/")).size());
    }
    return 0;
}
