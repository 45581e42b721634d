// The installer's parameter text, as a deferred action reads its
// "CustomActionData": any bytes read without failing; and any variables the
// fuzzer makes (their texts cut from the input), once written, read back
// the same, ";" and "%" included.

#include <cstdlib>
#include <string>
#include <string_view>

#include <QString>
#include <QStringList>

#include "fuzz/GraineFuzz.h"
#include "setupkit/actions/ParametresInstallateur.h"

using setupkit::VariablesInstallateur;

fuzz::Graines fuzz::FaisGraines()
{
    VariablesInstallateur v;
    v.INS = true;
    v.INSDIR = QStringLiteral("/opt/Quorvel/App/bin/");
    v.TMPDIR = QStringLiteral("/tmp/quorvel-installation-1000/");
    v.ProductVersion = QStringLiteral("12.1.1247");
    VariablesInstallateur echappes = v;
    echappes.INSDIR = QStringLiteral("/opt/a;b%c/App/bin/");
    echappes.ProductVersion = QStringLiteral("%25;%3B");
    echappes.DES = echappes.SEQ = echappes.EstReinstallAll = true;
    return {setupkit::EcrisParametres(v).toStdString(), setupkit::EcrisParametres(echappes).toStdString(),
            std::string("1;0;0;1;/o/%3;/t/%ZZ;0;;0;0;")};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    QString const texte = QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size()));
    VariablesInstallateur lu;
    setupkit::LisParametres(texte, lu);

    // Variables made from the input: flags from the first byte, the three
    // texts from the parts between "\x01".
    VariablesInstallateur v;
    unsigned const drapeaux = taille > 0 ? donnees[0] : 0u;
    v.INS = drapeaux & 1;
    v.MAJ = drapeaux & 2;
    v.DES = drapeaux & 4;
    v.SIL = drapeaux & 8;
    v.SEQ = drapeaux & 16;
    v.PtAdm = drapeaux & 32;
    v.EstReinstallAll = drapeaux & 64;
    QStringList const parties = texte.mid(taille > 0 ? 1 : 0).split(QChar(1));
    v.INSDIR = parties.value(0);
    v.TMPDIR = parties.value(1);
    v.ProductVersion = parties.value(2);
    VariablesInstallateur relu;
    setupkit::LisParametres(setupkit::EcrisParametres(v), relu);
    if (relu.INS != v.INS || relu.MAJ != v.MAJ || relu.DES != v.DES || relu.SIL != v.SIL || relu.SEQ != v.SEQ ||
        relu.PtAdm != v.PtAdm || relu.EstReinstallAll != v.EstReinstallAll || relu.INSDIR != v.INSDIR ||
        relu.TMPDIR != v.TMPDIR || relu.ProductVersion != v.ProductVersion)
        std::abort();
    return 0;
}
