// The dictionaries window's reading of a page's internal link: the fuzzer's
// bytes are the link's query text, read to parameters and an action as the
// window reads them; a pronunciation link's names then go through the filter
// that decides what reaches the player. Every name handed over must be a plain
// audio file name of the service's folders ("<region>/<file>" or "<file>",
// letters, digits, "_", "." and "-", no ".." part), and every form given to the
// local voice a known language and a short text without control characters.

#include <QString>
#include <QStringList>

#include <string>

#include "Quorvel/library-window/LiensPrononciation.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/constants/ParametresPage.h"

namespace {

void Verifie(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool EstCaracterePermis(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'.' || c == u'-';
}

void VerifieNomService(QString const &nom)
{
    QStringList const parties = nom.split(u'/');
    Verifie(parties.size() == 1 || parties.size() == 2);
    for (QString const &partie : parties) {
        Verifie(!partie.isEmpty() && partie != QLatin1String(".."));
        for (QChar c : partie)
            Verifie(EstCaracterePermis(c));
    }
    QString const extension = nom.section(u'.', -1).toLower();
    Verifie(extension == QLatin1String("ogg") || extension == QLatin1String("oga") ||
            extension == QLatin1String("mp3") || extension == QLatin1String("wav") ||
            extension == QLatin1String("opus"));
    Verifie(nom.size() <= 64 + 1 + 128);
}

void VerifieFormeVoix(QString const &nom)
{
    Verifie(nom.startsWith(QLatin1String("fr/")) || nom.startsWith(QLatin1String("en/")));
    QString const forme = nom.mid(3);
    Verifie(!forme.isEmpty() && forme.size() <= LiensPrononciation::kLongueurMaxForme);
    Verifie(forme == forme.simplified());
    for (QChar c : forme)
        Verifie(c.category() != QChar::Other_Control && c.category() != QChar::Other_Format);
    Verifie(!forme.back().isHighSurrogate());
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // The links the definitions page's script sends, and the damaged ones the
    // window must refuse.
    return {
        std::string("action=LireFichiersAudios&typeAudio=prononciation&fichiersAudios=fr%2Fmaison1.mp3&mot=maison"
                    "&langue=fr"),
        std::string("action=LireFichiersAudios&typeAudio=prononciation&fichiersAudios=&mot=house&langue=en"),
        std::string("action=LireFichiersAudios&typeAudio=1&fichiersAudios=../x.ogg,%2e%2e/a.mp3,/etc/passwd,,b.wav"),
        std::string("action=LireFichiersAudios&typeAudio=1&fichiersAudios=a.ogg&mot=pomme%0A%01de%09terre&langue=FR"),
        std::string("action=LireFichiersAudios&mot=%F0%9F%98%80&langue=de"),
        std::string("action=ressource&chemin=https://debian.org/x"),
        std::string("action=motCliquay&mot=chat&langue=fr"),
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string const texte(reinterpret_cast<char const *>(donnees), taille);
    for (bool const decoder : {true, false}) {
        ParametresLien const parametres = InterpreterQueryString(texte, decoder);
        TypeAction const action = TypeActionAvecParametres(parametres);
        // The window reads every link's names the same way; the action only
        // decides whether it plays them.
        (void)action;
        for (QString const &nom : LiensPrononciation::ALire(parametres, false)) {
            VerifieNomService(nom);
            Verifie(LiensPrononciation::EstNomAudioAdmis(nom));
        }
        QStringList const voix = LiensPrononciation::ALire(parametres, true);
        Verifie(voix.size() <= 1);
        for (QString const &nom : voix)
            VerifieFormeVoix(nom);
    }
    return 0;
}
