#include "cluster/BandRecords.h"

#include "platform/Convert.h"

#include <cmath>

namespace bandrecord {

namespace {

BandRecord make(Band band, const char* name, const char* launcher, const char* low, const char* high, int year,
                double lowK, double highK, double scale, double offset, double panel,
                std::array<const char*, 9> full, std::array<const char*, 8> shorts)
{
    BandRecord r{band, nullptr, nullptr, nullptr, launcher, name, low, high, year, lowK, highK,
                 scale, offset, panel, full, shorts};
    return r;
}

struct Records
{
    std::array<BandRecord, 10> all;
    Records()
    {
        // In the order of the Band enumeration.
        all = {
            make(Band::B6, "6", "6 Meter", "50000", "54000", 2000, 50000, 54000, 2.02, 220, 1.91,
                 {"50000", "50500", "51000", "51500", "52000", "52500", "53000", "53500", "54000"},
                 {"50250", "50750", "51250", "51750", "52250", "52750", "53250", "53750"}),
            make(Band::B10, "10", "10 Meter", "28000", "30000", 2000, 28000, 29700, 4.718, 220, 4.5,
                 {"28000", "28212", "28425", "28637", "28850", "29062", "29275", "29495", "29700"},
                 {"105", "310", "531", "750", "956", "170", "381", "604"}),
            make(Band::B12, "12", nullptr, "24890", "30000", 2000, 24890, 24990, 80, 220, 76.4,
                 {"24890", "24902", "24915", "24927", "24940", "24952", "24965", "24977", "24990"},
                 {"896", "908", "921", "933", "946", "958", "971", "983"}),
            make(Band::B15, "15", "15 Meter", "21000", "21450", 2000, 21000, 21450, 17.9, 220, 17,
                 {"21000", "21056", "21112", "21168", "21225", "21281", "21337", "21393", "21450"},
                 {"28", "84", "140", "196", "253", "309", "365", "421"}),
            make(Band::B17, "17", "17 Meter", "18068", "18168", 2000, 18068, 18168, 80.5, 220, 76.4,
                 {"18068", "18083", "18094", "18107", "18118", "18133", "18145", "18157", "18168"},
                 {"75", "87", "100", "114", "125", "137", "150", "163"}),
            make(Band::B20, "20", "20 Meter", "14000", "14350", 1980, 14000, 14350, 23, 220, 21.8,
                 {"14000", "14043", "14087", "14132", "14175", "14220", "14262", "14308", "14350"},
                 {"22", "65", "110", "155", "198", "242", "285", "330"}),
            make(Band::B30, "30", "30 Meter", "10100", "9000", 2000, 10100, 10150, 140.5, 1180, 152,
                 {"10100", "10106", "10114", "10122", "10128", "10136", "10143", "10150", ""},
                 {"", "10", "19", "21", "32", "39", "46", ""}),
            make(Band::B40, "40", "40 Meter", "7000", "9000", 2000, 7000, 7300, 23, 1380, 25.5,
                 {"7000", "7043", "7087", "7132", "7175", "7220", "7262", "7300", ""},
                 {"22", "65", "110", "155", "198", "242", "285", ""}),
            make(Band::B80, "80", "80 Meter", "3500", "5000", 2000, 3500, 4000, 16, 260, 15.29,
                 {"3500", "3563", "3625", "3688", "3750", "3816", "3875", "3943", "4000"},
                 {"532", "593", "658", "723", "785", "848", "910", "973"}),
            make(Band::B160, "160", "160 Meter", "1800", "2000", 2000, 1800, 2000, 40.1, 220, 38.2,
                 {"1800", "1825", "1850", "1875", "1900", "1925", "1950", "1975", "2000"},
                 {"812", "837", "862", "887", "912", "937", "962", "987"}),
        };
        static const char* const windows[] = {"DXDisp6",  "DXDisp10", "DXDisp12", "DXDisp15", "DXDisp17",
                                              "DXDisp20", "DXDisp30", "DXDisp40", "DXDisp80", "DXDisp160"};
        static const char* const captions[] = {"6 Meters",  "10 Meters", "12 Meters", "15 Meters", "17 Meters",
                                               "20 Meters", "30 Meters", "40 Meters", "80 Meters", "160 Meters"};
        static const char* const files[] = {"DXDisp6.Pos",  "DXDisp10.Pos", "DXDisp12.Pos", "DXDisp15.Pos",
                                            "DXDisp17.Pos", "DXDisp20.Pos", "DXDisp30.Pos", "DXDisp40.Pos",
                                            "DXDisp80.Pos", "DXDisp160.Pos"};
        for (size_t i = 0; i < all.size(); ++i) {
            all[i].window = windows[i];
            all[i].caption = captions[i];
            all[i].posFile = files[i];
        }
        auto at = [this](Band b) -> BandRecord& { return all[static_cast<size_t>(b)]; };
        at(Band::B80).telnetCheck = false;
        at(Band::B160).multiUserHandOff = true;
        at(Band::B160).openOnlyWhileRunning = true;
        for (Band b : {Band::B20, Band::B17}) {
            at(b).trimCall = true;
            at(b).posLines = 12;
        }
        at(Band::B17).writeAboveTwips = 300;
        at(Band::B20).hideEntityLabelsAtLoad = true;
        at(Band::B20).propagationOnClick = true;
        for (Band b : {Band::B40, Band::B80, Band::B160, Band::B30})
            at(b).trimFreq = false;
        at(Band::B40).manualMarkerPurple = true;
        at(Band::B10).descendFollowsAlpha = false;
        at(Band::B10).callClickFocus = true;
        at(Band::B12).alphaRefreshFirst = true;
        for (Band b : {Band::B20, Band::B12, Band::B30})
            at(b).lastDelWhenVisible = true;
    }
};

} // namespace

const BandRecord& record(Band band)
{
    static const Records records;
    return records.all[static_cast<size_t>(band)];
}

double shortCaptionFrequency(const QString& below, const QString& above, const QString& shortCaption)
{
    const double step = std::pow(10.0, shortCaption.size());
    const double middle = (conv::Val(below) + conv::Val(above)) / 2;
    const double base = std::floor(middle / step) * step + conv::Val(shortCaption);
    double best = base;
    for (double f : {base - step, base + step})
        if (std::abs(f - middle) < std::abs(best - middle))
            best = f;
    return best;
}

} // namespace bandrecord
