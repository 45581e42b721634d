/*
 * Adds retries, checks and arithmetic around the current window system and a replaceable sound
 * output. The clipboard and window routines ask SystemeFenetres::Courant() at each call and keep
 * no window state here. One mutex guards the three settings held in this file: the clipboard
 * pause, the sound output and the application identifier. It is held just long enough to copy or
 * set a value, so a pause or a playback does not block a thread that changes a setting.
 */
#include "libcorekit/platform/UtilitairesBureau.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include <pthread.h>

#include <QByteArray>
#include <QString>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

std::mutex verrou;
std::function<void(int)> attenteChoisie;
std::shared_ptr<SortieAudio> sortieChoisie;
UniChaine idApplication;

void Attends(int millisecondes)
{
    // The function is copied under the lock and called outside it: it may take long, or call
    // MetsAttentePressePapier itself, which would deadlock on this non-recursive mutex.
    std::function<void(int)> attente;
    {
        std::lock_guard<std::mutex> garde(verrou);
        attente = attenteChoisie;
    }
    if (attente)
        attente(millisecondes);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(millisecondes));
}

} // namespace

void MetsAttentePressePapier(std::function<void(int)> attente)
{
    std::lock_guard<std::mutex> garde(verrou);
    attenteChoisie = std::move(attente);
}

bool OuvrePressePapier()
{
    SystemeFenetres &systeme = SystemeFenetres::Courant();
    for (int essai = 0; essai < 10; ++essai) {
        if (systeme.OuvrePressePapier())
            return true;
        // The tenth failure is followed by a pause too, so a clipboard that stays busy costs the
        // caller about one second before false.
        Attends(100);
    }
    return false;
}

bool VidePressePapier()
{
    if (!OuvrePressePapier())
        return false;
    SystemeFenetres &systeme = SystemeFenetres::Courant();
    if (!systeme.VidePressePapier()) {
        // The clipboard was opened just above, so it has to be closed on this path too, or it
        // would stay held by this process.
        systeme.FermePressePapier();
        return false;
    }
    return systeme.FermePressePapier();
}

bool FermePressePapier()
{
    return SystemeFenetres::Courant().FermePressePapier();
}

FormatPCM DonneFormatPCM(int frequence, int bitsParEchantillon, int canaux)
{
    FormatPCM f;
    f.canaux = canaux;
    f.frequence = frequence;
    f.bitsParEchantillon = bitsParEchantillon;
    // For 16-bit stereo at 44100 Hz a block is 2 × (16 / 8) = 4 bytes, which makes 176400 bytes
    // per second.
    f.alignementBloc = canaux * (bitsParEchantillon / 8);
    // Widened before the multiplication, so that a high rate with many channels does not overflow
    // an int.
    f.octetsParSeconde = static_cast<int64_t>(frequence) * f.alignementBloc;
    return f;
}

void MetsSortieAudio(std::shared_ptr<SortieAudio> sortie)
{
    std::lock_guard<std::mutex> garde(verrou);
    sortieChoisie = std::move(sortie);
}

bool JoueFormatPCM(unsigned char const *echantillons, unsigned long longueur, int frequence, int bitsParEchantillon,
                   int canaux)
{
    if (!echantillons || longueur == 0 || frequence <= 0 || canaux <= 0 || bitsParEchantillon <= 0 ||
        bitsParEchantillon % 8 != 0)
        return false;
    FormatPCM const format = DonneFormatPCM(frequence, bitsParEchantillon, canaux);
    // This copy shares ownership: the output stays alive until the playback ends, even if
    // MetsSortieAudio replaces it meanwhile.
    std::shared_ptr<SortieAudio> sortie;
    {
        std::lock_guard<std::mutex> garde(verrou);
        sortie = sortieChoisie;
    }
    if (!sortie || !sortie->Ouvre(format)) {
        std::fputs("unable to open WAVE_MAPPER device\n", stderr);
        return false;
    }
    std::fputs("The Wave Mapper device was opened successfully!\n", stdout);
    sortie->Joue(echantillons, longueur);
    sortie->Ferme();
    return true;
}

void ReplaceBackgroundColor(unsigned char *pixels, int largeur, int hauteur, unsigned long ancienne,
                            unsigned long nouvelle)
{
    if (!pixels || largeur <= 0 || hauteur <= 0)
        return;
    auto const composante = [](unsigned long couleur, int decalage) {
        return static_cast<unsigned char>((couleur >> decalage) & 0xFF);
    };
    // COLORREF is red in the low byte; the pixels are blue, green, red.
    unsigned char const a[3] = {composante(ancienne, 16), composante(ancienne, 8), composante(ancienne, 0)};
    unsigned char const n[3] = {composante(nouvelle, 16), composante(nouvelle, 8), composante(nouvelle, 0)};
    // Bytes per row, rounded up to a multiple of 4: a width of 5 gives 15 bytes of pixels, (15 +
    // 3) / 4 * 4 = 16. The padding is skipped because each row starts again from this stride.
    size_t const ligne = (static_cast<size_t>(largeur) * 3 + 3) / 4 * 4;
    for (int y = 0; y < hauteur; ++y) {
        unsigned char *p = pixels + ligne * static_cast<size_t>(y);
        for (int x = 0; x < largeur; ++x, p += 3)
            if (p[0] == a[0] && p[1] == a[1] && p[2] == a[2]) {
                p[0] = n[0];
                p[1] = n[1];
                p[2] = n[2];
            }
    }
}

bool RameneDansZoneTravail(RectangleEcran const &normal, RectangleEcran const &zone, RectangleEcran &resultat)
{
    resultat = normal;
    if (normal.gauche >= zone.gauche && normal.haut >= zone.haut && normal.droite <= zone.droite &&
        normal.bas <= zone.bas)
        return false;
    // On an area of 0,0 to 1920,1040, a window at 1800,100 to 2600,700 keeps its 800 × 600 and
    // goes to 0,0 to 800,600; one 2500 wide would be cut to 1920.
    int const largeur = std::min(normal.droite - normal.gauche, zone.droite - zone.gauche);
    int const hauteur = std::min(normal.bas - normal.haut, zone.bas - zone.haut);
    resultat = {zone.gauche, zone.haut, zone.gauche + largeur, zone.haut + hauteur};
    return true;
}

void VerifieFenVisible(IdFenetre fenetre)
{
    SystemeFenetres &systeme = SystemeFenetres::Courant();
    RectangleEcran zone, normal, nouveau;
    // The order matters: the placement is asked for only once the window has a work area and is
    // visible, and zone and normal are used below only if both calls filled them.
    if (fenetre == 0 || !systeme.ZoneTravailFenetre(fenetre, zone) || !systeme.EstVisible(fenetre) ||
        !systeme.PlacementNormal(fenetre, normal))
        return;
    if (RameneDansZoneTravail(normal, zone, nouveau))
        systeme.MetsPlacementNormal(fenetre, nouveau);
}

namespace RoutinesGeneralesWin {

void MetsNomAuFil(UniChaine const &nom)
{
    QByteArray utf8 = QString(nom).toUtf8();
    // The kernel keeps 15 bytes; never cut inside a character.
    if (utf8.size() > 15) {
        int fin = 15;
        // utf8[fin] is the first byte left out; while it is a continuation byte (10xxxxxx) the cut
        // falls inside a character. With 14 ASCII letters and a two-byte "é", byte 15 is a
        // continuation, so the cut moves back to 14 and drops the whole "é".
        while (fin > 0 && (static_cast<unsigned char>(utf8[fin]) & 0xC0) == 0x80)
            --fin;
        utf8.truncate(fin);
    }
    pthread_setname_np(pthread_self(), utf8.constData());
}

void MetsDpiSurFil(int)
{
}

bool EstVirtualisay()
{
    bool force = false;
    if (Contournement::LisBool(u"Choix", u"ForceVirtuel", force))
        return force;
    QString const montage = qEnvironmentVariable("SFT_MNT");
    // An empty text is contained in every path, so without this test an unset variable would give
    // true.
    if (montage.isEmpty())
        return false;
    return QString(RoutinesGeneralesQt::DonneCheminApplicationCourant()).toUpper().contains(montage.toUpper());
}

void LanceExceptionSiPointeurInvalide(void const *pointeur)
{
    if (pointeur)
        return;
    bool neTraitePas = false;
    // Both parts are needed: the override must be found and its value must be true to silence the
    // exception.
    if (Contournement::LisBool(u"Choix", u"NeTraitePasPointeursInvalides", neTraitePas) && neTraitePas)
        return;
    throw nbk::exceptions::PointeurInvalide();
}

} // namespace RoutinesGeneralesWin

int PermettreMessageWindowsEntreBarrieres(unsigned int)
{
    return 0;
}

bool SetCurrentProcessExplicitAppUserModelIDBrenmar(UniChaine const &id)
{
    std::lock_guard<std::mutex> garde(verrou);
    idApplication = id;
    return true;
}

UniChaine DonneAppUserModelIDBrenmar()
{
    std::lock_guard<std::mutex> garde(verrou);
    return idApplication;
}

bool EstWindowsServeur()
{
    return false;
}

namespace RoutinesGeneralesQt {

UniChaine NormaliseUniChaine(UniChaine const *texte)
{
    if (!texte)
        return UniChaine();
    // Form C composes, for instance "e" followed by U+0301 into the single "é", so that texts that
    // look alike compare equal.
    return UniChaine(QString(*texte).normalized(QString::NormalizationForm_C));
}

} // namespace RoutinesGeneralesQt
