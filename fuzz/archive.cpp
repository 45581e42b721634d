// The XML archive and "Config.xml": the document layer on any bytes (by file,
// as the archive opens them, and by text), a walk over what it read, and the
// override store read from the same bytes as a Config.xml file.

#include <unistd.h>

#include <QByteArray>
#include <QString>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/markup/CMarkupArchive.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/markup/DocumentXml.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// Siblings are followed by the loop and children by recursion. The depth grows by one only on the
// way down, so the limit of 64 bounds the nesting (depths 0 to 63) and not the number of siblings.
// An index of 0 or less ends a chain.
void Parcours(nbk::DocumentXml const &doc, int element, int profondeur)
{
    for (int e = element; e > 0 && profondeur < 64; e = doc.Suivant(e)) {
        // The values are dropped: the calls are there to run the accessors on each element
        // reached.
        doc.Nom(e);
        doc.Texte(e);
        doc.Attribut(e, QStringLiteral("nom"));
        doc.Parent(e);
        Parcours(doc, doc.PremierEnfant(e), profondeur + 1);
    }
}

// A file of this process for the readers that take a path.
std::string const &Fichier()
{
    // The path is made once per process and reused for each input. mkstemp writes the final name
    // over the X's, so the template has to be a writable array and not a pointer to a literal.
    static std::string const chemin = [] {
        char modele[] = "/tmp/quorvel-fuzz-archive-XXXXXX";
        int const fd = mkstemp(modele);
        if (fd < 0)
            std::abort();
        close(fd);
        return std::string(modele);
    }();
    return chemin;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // IntoElem puts what follows inside the element just added and OutOfElem climbs back, so
    // "Correcteur" ends up beside "Choix". The names under "Choix" include the three that the
    // override store is asked for below, so mutations start from a file where those lookups have
    // something to find.
    CMarkupArchive archive;
    archive.AddElem("Config");
    archive.IntoElem();
    archive.AddElem("Choix");
    archive.IntoElem();
    archive.AddElemBool("Desactiver64Bits", true);
    archive.AddElemLong("Delai", -30);
    archive.AddElem("Dossier", "/tmp/« dossier »");
    archive.AddElem("Dossier", "/var/autre");
    archive.AddElemVectorDouble("Poids", {0.5, 1.0, 2.0});
    archive.OutOfElem();
    archive.AddElem("Correcteur");
    archive.AddAttribUINT("version", 12);
    archive.OutOfElem();
    QByteArray const texte = archive.GetDoc().toUtf8();
    return {std::string(texte.constData(), static_cast<std::size_t>(texte.size()))};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // SetDoc gets the raw bytes, while OpenString gets them after fromUtf8, which turns malformed
    // sequences into U+FFFD. The two readers can therefore see different text for one input.
    QByteArray const octets(reinterpret_cast<char const *>(donnees), static_cast<qsizetype>(taille));
    nbk::DocumentXml doc;
    if (doc.SetDoc(octets))
        Parcours(doc, doc.PremierElementRacine(), 0);

    CMarkupArchive archive(0);
    if (archive.OpenString(QString::fromUtf8(octets))) {
        while (archive.FindElem()) {
            archive.GetDataDouble();
            archive.GetDataBool();
            while (archive.FindChildElem())
                archive.GetChildData();
        }
        archive.Close();
    }

    {
        // "wb" empties the file first, so a short input keeps no tail of a longer one before it.
        // The close flushes the bytes before the readers below open the path.
        std::FILE *f = std::fopen(Fichier().c_str(), "wb");
        if (f == nullptr)
            std::abort();
        std::fwrite(donnees, 1, taille, f);
        std::fclose(f);
    }
    CMarkupArchive fichier(0);
    if (fichier.Open(QString::fromStdString(Fichier()), false))
        fichier.Close();

    UniChaine const chemin(Fichier().c_str(), UniChaine::kCodageUTF8, -1);
    using namespace Contournement;
    // No handle links these calls, so the store is state they share beyond this function.
    // DestructContournement has to run before the next input creates its own.
    CreeContournement(chemin);
    bool b = false;
    int n = 0;
    UniChaine s;
    LisBool(UniChaine(u"Choix"), UniChaine(u"Desactiver64Bits"), b);
    LisEntier(UniChaine(u"Choix"), UniChaine(u"Delai"), n);
    LisStr(UniChaine(u"Choix"), UniChaine(u"Dossier"), s);
    DetruitContournement();
    return 0;
}
