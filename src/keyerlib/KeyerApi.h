/*
 * The keying call of libqvk32.so: the C interface that the station program
 * and the decoder program load by name at run time (dlopen) and bind with
 * dlsym. Plain C so that any caller can include it.
 *
 * SendChar keys one character code and returns when the character, with the
 * silence after it, is finished; to keep the rhythm, a character's call
 * returns up to 5 ms before that silence ends, and the next call starts
 * keying at its end. SetTone keys one element of a given length. Both block
 * the calling thread; calls are serialised inside the library. Timing comes
 * from the monotonic clock; during a call the thread runs under the real-time
 * FIFO policy where the system allows it, and gets its own policy back after.
 *
 * Where the library finds its devices (read when a device is first opened):
 *   QVK_COM1 .. QVK_COM8    device of COMn          (default /dev/ttyS0 .. /dev/ttyS7)
 *   QVK_LPT1, QVK_LPT2      ppdev device of LPTn    (default /dev/parport0, /dev/parport1)
 *   QVK_PCSPKR              PC-speaker event device (default /dev/input/by-path/ *pcspkr*,
 *                           else the first event device that can sound a tone)
 *   QVK_SIDETONE_PCM        ALSA PCM of the sound-card side tone (default "default")
 *
 * The keying port (COMn) opens at the first element that uses it, and both of
 * its modem lines go to rest at once, before that element's time starts: the
 * keying line low (high with invert), the other line (often PTT) low, where
 * it stays. The port is opened without hang-up on close, so closing it
 * leaves the lines as they are.
 *
 * How it keys (read once, at the first call):
 *   QVK_KEYER_LINE          DTR (default) or RTS: the serial line that keys
 *   QVK_KEYER_SPACING       itu (default): dah 3 dits, gaps 1, letter space 3, word space 7;
 *                           legacy: the older dah 10/3, gap 7/6, letter 10/3, word 20/3 dits
 *   QVK_KEYER_FARNSWORTH    an overall speed in wpm below the character speed stretches
 *                           the letter and word spaces (0 or unset: off)
 */
#ifndef QVK_KEYERAPI_H
#define QVK_KEYERAPI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(QVK_BUILDING_KEYERLIB) && defined(__GNUC__)
#define QVK_KEYER_EXPORT __attribute__((visibility("default")))
#else
#define QVK_KEYER_EXPORT
#endif

/* The file the callers load. */
#define QVK_KEYER_LIBRARY_NAME "libqvk32.so"

/* Results of SendChar and SetTone. */
#define QVK_KEYER_OK 0                 /* character keyed (code 255: the data byte, 0..255) */
#define QVK_KEYER_PADDLE_KEYED 99      /* codes 248 to 251: the operator keyed */
#define QVK_KEYER_PADDLE_IDLE (-1)     /* codes 248 to 251: nothing (more) to key */
#define QVK_KEYER_ERR_KEYER_PORT (-2)  /* the keying port (COMn or LPTn) could not be opened */
#define QVK_KEYER_ERR_SPEED (-3)       /* speed outside QVK_KEYER_MIN_WPM..QVK_KEYER_MAX_WPM: nothing keyed */
#define QVK_KEYER_ERR_PADDLE_PORT (-4) /* the paddle or straight-key port could not be opened */
#define QVK_KEYER_ERR_OUTPUT (-5)      /* the PC speaker or the sound card could not be opened */
#define QVK_KEYER_ERR_INTERNAL (-6)    /* an unexpected failure inside the library */

/* The speeds the programs offer (their speed sliders run from 5 to 50 wpm). */
#define QVK_KEYER_MIN_WPM 5
#define QVK_KEYER_MAX_WPM 50

/* Special character codes. */
#define QVK_CODE_WORD_SPACE 32
#define QVK_CODE_STRAIGHT_KEY_LPT1 246 /* keys nothing, returns 0 */
#define QVK_CODE_STRAIGHT_KEY_LPT2 247 /* keys nothing, returns 0 */
#define QVK_CODE_STRAIGHT_KEY_COM 248
#define QVK_CODE_PADDLE_LPT1 249
#define QVK_CODE_PADDLE_LPT2 250
#define QVK_CODE_PADDLE_COM 251
#define QVK_CODE_DIT 253
#define QVK_CODE_DAH 254
#define QVK_CODE_SILENCE 255

/*
 * tone        Hz of the PC speaker / side tone; 0 makes every element silent
 * speed       words per minute (code 255: the silent element's length in 0.5 ms units)
 * code        character code: A-Z, 0-9, ' , - . / ?, [ (sent as -...-), 32 word space,
 *             246 to 251 key input, 253 dit, 254 dah, 255 silence; others key nothing
 * portType    1, 2 LPT1/2 control line and data pins; 301/302 key-down only; 401/402
 *             key-up only; 3, 4, 5 COM1-3; 26 COM4; 7-10 COM5-8; 16 no line, reset data
 *             register; anything else no line
 * outputMode  0 line; 1 line and PC speaker; 2-9 data pin D0-D7 (LPT); 32 sound-card
 *             side tone; others timing only
 * calibration kept for compatibility; timing comes from the monotonic clock
 * lineSelect  0 key and wait; 1 leave data pin set; 2 no wait; 3 no key-down; 4+ no wait
 * invert      non-zero inverts the keying line
 * paddlePort  COM number of the paddle / straight key (codes 248, 251); 0 keeps the last
 * holdFlag    3: hold each keyed element until the paddle's DSR line drops
 * reserved    ignored
 */
QVK_KEYER_EXPORT int16_t SendChar(int16_t tone, int16_t speed, int16_t code, int16_t portType,
                                  int16_t outputMode, int16_t calibration, int16_t lineSelect,
                                  int16_t invert, int16_t paddlePort, int16_t holdFlag,
                                  int32_t reserved);

/* One element of length 0.5 ms units; invert, paddle port and hold flag 0. */
QVK_KEYER_EXPORT int16_t SetTone(int16_t tone, int16_t length, int16_t portType,
                                 int16_t outputMode, int16_t lineSelect);

typedef int16_t (*QvkSendCharFn)(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t,
                                 int16_t, int16_t, int16_t, int32_t);
typedef int16_t (*QvkSetToneFn)(int16_t, int16_t, int16_t, int16_t, int16_t);

#ifdef __cplusplus
}
#endif

#endif /* QVK_KEYERAPI_H */
