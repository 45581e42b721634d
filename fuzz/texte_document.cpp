// Any bytes as a document of a folder correction: read with the detection, then
// again under the encoding code the first byte chooses. A document always ends
// in a defined state (one that did not decode cleanly is locked and refuses to
// be written); the bytes of a clean one's text decode back to that text, and
// its line end is one of the two the writer knows.
// Seeded with French and English paragraphs in the nine encodings.

#include <memory>
#include <string>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtCore5Compat/QTextCodec>

#include "Quorvel/shell-windows/DTexteDocument.h"
#include "fuzz/GraineFuzz.h"

namespace {

struct EnvironnementFuzz {
    EnvironnementFuzz()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nom[] = "fuzz_texte_document";
        static char *argv[] = {nom, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
        fichier = dossier.filePath(QStringLiteral("document.txt"));
    }
    std::unique_ptr<QGuiApplication> application;
    QTemporaryDir dossier;
    QString fichier;
};

EnvironnementFuzz &Environnement()
{
    static EnvironnementFuzz environnement;
    return environnement;
}

bool Ecris(QString const &chemin, char const *octets, std::size_t taille)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && f.write(octets, static_cast<qint64>(taille)) == static_cast<qint64>(taille);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    QString const texte = QStringLiteral("Le cœur a ses raisons\u00a0: « déjà vu », 12\u00a0€.\r\nThe naïve café.\n");
    fuzz::Graines graines;
    for (int code = 0; code <= 8; ++code) {
        bool marque = false;
        QTextCodec *codec = DTexteDocument::CodecPourEncodage(static_cast<RoutinesEncodage::eTypeEncodage>(code), &marque);
        QByteArray octets = codec->fromUnicode(texte);
        if (code == 1)
            octets.prepend("\xEF\xBB\xBF");
        graines.push_back(std::string(1, static_cast<char>(code)) + octets.toStdString());
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    EnvironnementFuzz &env = Environnement();
    auto const code = static_cast<RoutinesEncodage::eTypeEncodage>(donnees[0] % 10);
    if (!Ecris(env.fichier, reinterpret_cast<char const *>(donnees) + 1, taille - 1))
        return 0;
    DTexteDocument document(UniChemin(env.fichier), nullptr, UniChemin());
    if (!document.EstCharge())
        std::abort();
    QString const fin = document.DonneFinDeLigne();
    if (fin != QStringLiteral("\n") && fin != QStringLiteral("\r\n"))
        std::abort();
    if (!document.ChargeAvecEncodage(code))
        std::abort();
    if (document.DecodageAvecPertes()) {
        if (!document.EstLectureSeule() || document.Sauve())
            std::abort();
        return 0;
    }
    // What a write would put in the file (the write itself syncs to disk, too
    // slow to fuzz) decodes back to the same text.
    QString const texte = document.DonneTexte();
    std::unique_ptr<QTextEncoder> encodeur(document.DonneCodec()->makeEncoder(QTextCodec::IgnoreHeader));
    QByteArray const octets = encodeur->fromUnicode(texte);
    if (encodeur->hasFailure())
        return 0; // characters the encoding cannot carry: a write refuses them
    QTextCodec::ConverterState etat(QTextCodec::IgnoreHeader);
    QString const relu = document.DonneCodec()->toUnicode(octets.constData(), static_cast<int>(octets.size()), &etat);
    if (etat.invalidChars == 0 && relu != texte)
        std::abort();
    return 0;
}
