// SPDX-License-Identifier: MIT
#include "redacteval/SampleText.h"

namespace SampleText {

namespace {

QString Pad(int value, int width)
{
    // Zero-pads to width digits, so Pad(7, 2) gives "07". A longer value is not cut: Pad(123, 2)
    // gives "123".
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Groups a digit string: sizes {4, 6, 5} with " " gives "3782 822463 10005".
QString Grouped(const QString &digits, const QList<int> &sizes, const QString &separator)
{
    // The sizes take digits from left to right. Digits beyond the sum of the sizes are dropped,
    // and a string that is too short gives short or empty groups.
    QStringList parts;
    int at = 0;
    for (const int size : sizes) {
        parts.append(digits.mid(at, size));
        at += size;
    }
    return parts.join(separator);
}

// Appends the check digit that makes the whole number pass the Luhn test.
QString LuhnComplete(const QString &body)
{
    int sum = 0;
    // Walking from the right, the digit next to the check digit is doubled first.
    for (qsizetype i = body.size() - 1, n = 0; i >= 0; --i, ++n) {
        int digit = body[i].digitValue();
        if (n % 2 == 0) {
            digit *= 2;
            // A doubled digit above 9 loses 9, which is the same as adding its two digits: 7
            // doubles to 14, which counts as 5.
            if (digit > 9)
                digit -= 9;
        }
        sum += digit;
    }
    // With body "7992739871" the sum is 67, so the check digit is (10 - 7) % 10 = 3. The outer %
    // 10 turns a sum that is already a multiple of 10 into check digit 0, not 10.
    return body + QChar(u'0' + (10 - sum % 10) % 10);
}

QString Lower(const QString &text)
{
    return text.toLower();
}

} // namespace

QString FirstName(TEvalRandom &r)
{
    return r.Pick({"Alice", "Bruno", "Chloe", "Daniel", "Elena", "Farid", "Grace", "Hannah", "Ivan",
        "Julia", "Kenji", "Laura", "Mateo", "Nadia", "Oliver", "Priya", "Quentin", "Rosa", "Samuel",
        "Tara", "Umar", "Vera", "William", "Yuki", "Zoe", "Marta", "Jonas", "Amelie"});
}

QString LastName(TEvalRandom &r)
{
    return r.Pick({"Smith", "Novak", "Martin", "Okafor", "Schmidt", "Rossi", "Tanaka", "Dubois",
        "Kowalski", "Fischer", "Garcia", "Jensen", "Lindqvist", "Moreau", "Brennan", "Costa",
        "Weber", "Silva", "Andersen", "Keller", "Nakamura", "Petrova", "Hughes", "Bauer"});
}

QString FullName(TEvalRandom &r)
{
    return FirstName(r) + QLatin1Char(' ') + LastName(r);
}

QString Company(TEvalRandom &r)
{
    return r.Pick({"Northwind Traders", "Globex", "Initech", "Acme Corp", "Umbrella Labs",
        "Blue Harbor", "Stark Logistics", "Green Leaf Studio", "Lumen Works", "Contoso"});
}

QString City(TEvalRandom &r)
{
    return r.Pick({"London", "Berlin", "Lyon", "Porto", "Austin", "Toronto", "Utrecht", "Krakow",
        "Osaka", "Dublin", "Vienna", "Seattle"});
}

QString Street(TEvalRandom &r)
{
    return QString::number(r.Between(2, 240)) + QLatin1Char(' ')
        + r.Pick({"Baker Street", "Elm Road", "Harbour Lane", "Kastanienallee", "Rue Victor Hugo",
            "Maple Avenue", "Station Road", "Mill Lane"});
}

// An empty first or last name is replaced by a random one before lowercasing, so a caller can pass
// only the names it knows.
QString Email(TEvalRandom &r, const QString &first, const QString &last)
{
    const QString f = Lower(first.isEmpty() ? FirstName(r) : first);
    const QString l = Lower(last.isEmpty() ? LastName(r) : last);
    const QString domain = r.Pick({"example.com", "example.org", "mail.example.net", "northwind.io",
        "globex.co.uk", "initech.de", "acme-corp.com", "posteo.example"});
    // There are six patterns: first.last, initial.last, a plus-tagged first name, first_initial,
    // first and last with a number, and a role address that uses neither name.
    switch (r.Between(0, 5)) {
    case 0:
        return f + QLatin1Char('.') + l + QLatin1Char('@') + domain;
    case 1:
        return f.left(1) + QLatin1Char('.') + l + QLatin1Char('@') + domain;
    case 2:
        return f + QLatin1Char('+') + r.Pick({"news", "shop", "work"}) + QLatin1Char('@') + domain;
    case 3:
        return f + QLatin1Char('_') + l.left(1) + QLatin1Char('@') + domain;
    case 4:
        return f + l + QString::number(r.Between(7, 99)) + QLatin1Char('@') + domain;
    default:
        return r.Pick({"support", "billing", "hello", "team", "noreply"}) + QLatin1Char('@')
            + domain;
    }
}

QString CardNumber(TEvalRandom &r)
{
    const int brand = r.Between(0, 9);
    // Brand 0 gives a 15-digit number: a two-digit prefix, 12 random digits and the check digit,
    // grouped 4-6-5 with spaces or dashes.
    if (brand == 0) { // fifteen digits in groups of 4, 6 and 5
        const QString digits = LuhnComplete(r.Pick({"34", "37"}) + r.Digits(12));
        return Grouped(
            digits, {4, 6, 5}, r.Percent(70) ? QStringLiteral(" ") : QStringLiteral("-"));
    }
    // The other brands take a prefix of 1, 2 or 4 digits. The random part is sized so that prefix
    // plus random digits is always 15, and the check digit makes 16.
    const QString prefix = brand < 5 ? QStringLiteral("4")
        : brand < 8                  ? QString::number(r.Between(51, 55))
                                     : QStringLiteral("6011");
    const QString digits = LuhnComplete(prefix + r.Digits(15 - int(prefix.size())));
    // Cases 0 and 1 share the spaced form, so two of the switch's values give spaces.
    switch (r.Between(0, 3)) {
    case 0:
    case 1:
        return Grouped(digits, {4, 4, 4, 4}, QStringLiteral(" "));
    case 2:
        return Grouped(digits, {4, 4, 4, 4}, QStringLiteral("-"));
    default:
        return digits;
    }
}

QString ExpiryDate(TEvalRandom &r)
{
    const int month = r.Between(1, 12);
    const int year = r.Between(25, 32);
    // The same year is written either as two digits or with 2000 added, for example 07/28 or
    // 07/2028.
    return Pad(month, 2) + QLatin1Char('/')
        + (r.Percent(70) ? Pad(year, 2) : QString::number(2000 + year));
}

QString SecurityCode(TEvalRandom &r, bool four)
{
    // The leading digit comes from Between(1, 9), so the code never starts with zero. four only
    // changes how many random digits follow it.
    return QString::number(r.Between(1, 9)) + r.Digits(four ? 3 : 2);
}

QString Phone(TEvalRandom &r)
{
    // Each case is one layout: North American, UK, German, French, or a short local form. The
    // default covers every value not listed.
    switch (r.Between(0, 10)) {
    case 0:
        return QStringLiteral("+1 (%1) %2-%3 ext. %4")
            .arg(r.Between(201, 989))
            .arg(r.Between(200, 989))
            .arg(r.Digits(4))
            .arg(r.Between(2, 99));
    case 1:
        return QStringLiteral("+1 (%1) %2-%3")
            .arg(r.Between(201, 989))
            .arg(r.Between(200, 989))
            .arg(r.Digits(4));
    case 2:
        return QStringLiteral("(%1) %2-%3")
            .arg(r.Between(201, 989))
            .arg(r.Between(200, 989))
            .arg(r.Digits(4));
    case 3:
        return QStringLiteral("+44 20 %1 %2").arg(r.Between(7000, 8999)).arg(r.Digits(4));
    case 4:
        // The first subscriber digit comes from Between(2, 9), so the local part never begins with
        // 0 or 1.
        return QStringLiteral("030 %1").arg(QString::number(r.Between(2, 9)) + r.Digits(7));
    case 5:
        return QStringLiteral("+49 30 %1").arg(QString::number(r.Between(2, 9)) + r.Digits(6));
    case 6:
        return QStringLiteral("0151 %1").arg(QString::number(r.Between(2, 9)) + r.Digits(7));
    case 7:
        return QStringLiteral("555-%1").arg(r.Digits(4));
    case 8:
        return QStringLiteral("+33 1 %1 %2 %3 %4")
            .arg(r.Between(10, 99))
            .arg(r.Between(10, 99))
            .arg(r.Between(10, 99))
            .arg(r.Between(10, 99));
    case 9:
        return QStringLiteral("07700 %1").arg(r.Between(100000, 999999));
    default:
        return QStringLiteral("+1-%1-%2-%3")
            .arg(r.Between(201, 989))
            .arg(r.Between(200, 989))
            .arg(r.Digits(4));
    }
}

TLabelledSerial Serial(TEvalRandom &r)
{
    switch (r.Between(0, 6)) {
    case 0:
        return {QStringLiteral("Serial:"),
            r.Letters(3) + r.Digits(3) + QLatin1Char('-') + r.Letters(3)};
    case 1:
        return {QStringLiteral("S/N"), r.Code(8)};
    case 2: {
        QStringList groups;
        for (int i = 0; i < 5; ++i)
            groups.append(r.Code(5));
        return {QStringLiteral("Product key:"), groups.join(QLatin1Char('-'))};
    }
    case 3:
        // Only this case returns an empty label. The licence scene checks for that and formats the
        // value through SerialRuns instead of a label row.
        return {QString(), QStringLiteral("SN") + r.Digits(8)};
    case 4:
        return {QStringLiteral("Serial number:"), r.Code(12)};
    case 5: {
        QStringList groups;
        for (int i = 0; i < 4; ++i)
            groups.append(r.Code(4));
        return {QStringLiteral("License key:"), groups.join(QLatin1Char('-'))};
    }
    default:
        return {QStringLiteral("Serial No."), r.Letters(2) + r.Digits(7)};
    }
}

QString LongCode(TEvalRandom &r)
{
    // The four cases give codes of different lengths, from short device codes up to long hashes,
    // so short and long values both appear.
    switch (r.Between(0, 3)) {
    case 0:
        return r.Code(12, true);
    case 1:
        return r.Code(r.Between(8, 10));
    case 2:
        return r.Code(r.Between(20, 32), true);
    default:
        return r.Code(r.Between(40, 64), true);
    }
}

QString DashCode(TEvalRandom &r)
{
    // Every group in one code has the same size, 4 or 5. For example, three groups of 4 make 14
    // characters including the dashes.
    const int size = r.Percent(70) ? 4 : 5;
    QStringList groups;
    for (int i = 0, n = r.Between(3, 5); i < n; ++i)
        groups.append(r.Code(size));
    return groups.join(QLatin1Char('-'));
}

QString Password(TEvalRandom &r)
{
    if (r.Percent(40)) {
        return r.Pick({"hunter2", "Tr0ub4dor&3", "S3cure!Pass", "Summer2024!", "qwerty!23",
            "P@ssw0rd-9", "blue-Falcon-77", "m0nkey#Bread", "letmein42", "Zebra$Cactus8"});
    }
    // A generated password is one letter, a run of letters, one symbol from the list and a run of
    // digits.
    return r.Letters(1) + r.Letters(r.Between(3, 6), true) + r.Pick({"!", "#", "$", "_", "."})
        + r.Digits(r.Between(2, 4));
}

TLabelledValue LabelledValue(TEvalRandom &r)
{
    // The token is drawn before the switch, so every call consumes it whichever label is chosen.
    // Cases 3, 7, 8 and 13 share it.
    const QString token = r.Code(r.Between(24, 36), true);
    switch (r.Between(0, 13)) {
    case 0:
        return {QStringLiteral("password:"), Password(r)};
    case 1:
        return {QStringLiteral("Password:"), Password(r)};
    case 2:
        return {QStringLiteral("api_key ="), QStringLiteral("sk_live_") + r.Code(24, true)};
    case 3:
        return {QStringLiteral("Token:"), token};
    case 4:
        return {QStringLiteral("user:"), Lower(FirstName(r))};
    case 5:
        return {QStringLiteral("Username:"),
            Lower(FirstName(r)) + QLatin1Char('.') + Lower(LastName(r))};
    case 6:
        return {QStringLiteral("PIN:"), r.Digits(4)};
    case 7:
        return {QStringLiteral("Client secret:"), token};
    case 8:
        return {QStringLiteral("Access token:"), QStringLiteral("ghp_") + token};
    case 9:
        return {QStringLiteral("DB password:"), Password(r)};
    case 10:
        // This is the only case here that sets the third field, and its values all contain spaces.
        return {QStringLiteral("password ="),
            r.Pick(
                {"correct horse battery", "x y z", "purple monkey dishwasher", "open sesame 42"}),
            true};
    case 11:
        return {QStringLiteral("The password is"), Password(r)};
    case 12:
        return {QStringLiteral("API key:"), r.Code(32, true)};
    default:
        return {QStringLiteral("Secret key:"), token};
    }
}

TLabelledValue ConfigSecret(TEvalRandom &r, int style, int which)
{
    // Here too the token is drawn on every call, before the style and entry are chosen.
    const QString token = r.Code(r.Between(24, 40), true);
    // A non-negative which wraps onto the six entries, so 7 picks case 1. A negative which keeps
    // its sign under %, so it lands on case 0 or the default.
    which %= 6;
    // Styles 0 and 1 pick environment-file and YAML forms. Any other style falls through to the
    // quoted forms at the end.
    if (style == 0) { // environment file
        switch (which) {
        case 0:
            return {QStringLiteral("DB_PASSWORD="), Password(r)};
        case 1:
            return {QStringLiteral("API_KEY="), QStringLiteral("sk_live_") + r.Code(24, true)};
        case 2:
            return {QStringLiteral("SECRET_KEY="), token};
        case 3:
            return {QStringLiteral("ACCESS_TOKEN="), token};
        case 4:
            return {QStringLiteral("SMTP_PASSWORD="), Password(r)};
        default:
            return {QStringLiteral("CLIENT_SECRET="), token};
        }
    }
    if (style == 1) { // YAML
        switch (which) {
        case 0:
            return {QStringLiteral("password:"), Password(r)};
        case 1:
            return {QStringLiteral("api_key:"), token};
        case 2:
            return {QStringLiteral("client_secret:"), token};
        case 3:
            return {QStringLiteral("auth_token:"), token};
        case 4:
            return {QStringLiteral("user:"), Lower(FirstName(r))};
        default:
            return {QStringLiteral("refresh_token:"), token};
        }
    }
    switch (which) { // INI, TOML or Python, quoted
    case 0:
        return {QStringLiteral("password ="), Password(r), true};
    case 1:
        return {QStringLiteral("api_key ="), QStringLiteral("sk_live_") + r.Code(24, true), true};
    case 2:
        return {QStringLiteral("secret_key ="), token, true};
    case 3:
        return {QStringLiteral("db_password ="),
            r.Pick({"correct horse battery", "x y z", "long walk home"}), true};
    case 4:
        return {QStringLiteral("access_token ="), token, true};
    default:
        return {QStringLiteral("pin ="), r.Digits(r.Between(4, 6)), true};
    }
}

QString Sentence(TEvalRandom &r)
{
    return r.Pick({"Thanks for sending the slides over so quickly.",
        "I have attached the updated draft with the changes we discussed.",
        "Could you take a look before the meeting on Thursday?",
        "The new office opens next month and everyone is welcome to visit.",
        "Please let me know if anything is missing from the list.",
        "We moved the review to the afternoon because of the holiday.",
        "The build is green again after the last fix.",
        "Looking forward to seeing you at the workshop.",
        "Our team finished the migration ahead of schedule.",
        "The invoice for March is in the shared folder.",
        "I will be out of the office until Monday.",
        "Feel free to forward this to anyone who might be interested.",
        "The printer on the second floor is working again.",
        "Lunch will be provided for everyone who signs up.",
        "We are still waiting for the final numbers from finance."});
}

QString ChatLine(TEvalRandom &r)
{
    return r.Pick({"hey, are you around?", "sure, give me five minutes", "sounds good to me",
        "did you see the new design?", "lol yes", "can we move the call to 3?",
        "running a bit late, sorry", "just pushed the fix", "ok thanks!",
        "which room are we in today?", "I think the deadline is Friday", "coffee later?",
        "the demo went really well", "nice work on the release", "let me check and get back to you",
        "haha that's great", "on my way", "can you share the slides after the call?",
        "the train is delayed again", "did anyone book the room for Tuesday?", "happy birthday!!",
        "yes, 2 pm works", "I'll be there in 10", "thanks, got it",
        "is the build broken for you too?", "we should try the new ramen place", "see you tomorrow",
        "good morning everyone"});
}

QString Subject(TEvalRandom &r)
{
    return r.Pick({"Quarterly report draft", "Lunch on Friday?", "Re: Design review notes",
        "Your order has shipped", "Welcome to the team", "Invoice for March",
        "Fwd: Conference schedule", "Meeting moved to Thursday", "Your account details",
        "Weekly update", "Holiday plans", "Re: Budget questions"});
}

QString Date(TEvalRandom &r)
{
    // months is indexed with month - 1 because month starts at 1.
    static const char *months[]
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int month = r.Between(1, 12);
    // Days stop at 28, so every month and day pair is a real date.
    const int day = r.Between(1, 28);
    switch (r.Between(0, 4)) {
    case 0:
        return QStringLiteral("%1 %2 2024").arg(day).arg(QString::fromLatin1(months[month - 1]));
    case 1:
        return QStringLiteral("%1 %2, 2024").arg(QString::fromLatin1(months[month - 1])).arg(day);
    case 2:
        // The two-string arg fills %1 and %2 in one pass, so a padded value can never be read as a
        // placeholder.
        return QStringLiteral("2024-%1-%2").arg(Pad(month, 2), Pad(day, 2));
    case 3:
        return QStringLiteral("%1.%2.2024").arg(Pad(day, 2), Pad(month, 2));
    default:
        // The default returns a relative word and ignores the month and day drawn above.
        return r.Pick({"Yesterday", "Today", "Monday", "Last week"});
    }
}

QString MonthYear(TEvalRandom &r)
{
    // The year is two digits or has 2000 added, as in ExpiryDate, but from a wider range.
    const int year = r.Between(19, 30);
    return Pad(r.Between(1, 12), 2) + QLatin1Char('/')
        + (r.Percent(50) ? Pad(year, 2) : QString::number(2000 + year));
}

QString Time(TEvalRandom &r)
{
    // Either 24-hour time with hours from Between(7, 19) and padded minutes, or 12-hour time with
    // AM or PM and an unpadded hour.
    if (r.Percent(60))
        return QStringLiteral("%1:%2").arg(Pad(r.Between(7, 19), 2), Pad(r.Between(0, 59), 2));
    return QStringLiteral("%1:%2 %3")
        .arg(r.Between(1, 12))
        .arg(Pad(r.Between(0, 59), 2))
        .arg(r.Pick({"AM", "PM"}));
}

QString Price(TEvalRandom &r)
{
    const int whole = r.Between(2, 299);
    // Cents come from a short list of typical endings. The euro form below writes them after a
    // decimal comma.
    const QString cents = r.Pick({"00", "49", "90", "95", "99"});
    switch (r.Between(0, 2)) {
    case 0:
        return QStringLiteral("$%1.%2").arg(whole).arg(cents);
    case 1:
        return QStringLiteral("€%1,%2").arg(whole).arg(cents);
    default:
        return QStringLiteral("£%1.%2").arg(whole).arg(cents);
    }
}

QString Version(TEvalRandom &r)
{
    const QString number = QStringLiteral("%1.%2.%3")
                               .arg(r.Between(1, 9))
                               .arg(r.Between(0, 24))
                               .arg(r.Between(0, 12));
    // The version is prefixed with "v" or left bare.
    return r.Percent(50) ? QStringLiteral("v") + number : number;
}

QString WebAddress(TEvalRandom &r)
{
    return r.Pick({"https://docs.example.org/guide/install", "www.example.com/help",
        "https://shop.example.com/cart", "https://wiki.example.net/Team_Notes",
        "https://status.example.io", "example.org/blog/release-notes",
        "https://maps.example.com/?q=harbour"});
}

QString FileName(TEvalRandom &r)
{
    return r.Pick({"report_final.pdf", "holiday.jpg", "main.cpp", "notes.txt", "budget.xlsx",
        "README.md", "docker-compose.yml", "logo.svg", "slides.odp", "backup.tar.gz",
        "invoice_march.pdf", "setup.py"});
}

QString Product(TEvalRandom &r)
{
    return r.Pick({"Wireless Mouse", "USB-C Cable", "Notebook A5", "Desk Lamp", "Coffee Beans",
        "Travel Mug", "Mechanical Keyboard", "Phone Stand", "Noise Cancelling Headphones",
        "Linen Shirt", "Running Socks"});
}

} // namespace SampleText
