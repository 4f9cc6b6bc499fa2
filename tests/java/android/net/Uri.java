package android.net;

import android.os.Parcelable;

// The phone's address type, reduced to what the game calls: parse keeps the text it was given.
public final class Uri implements Parcelable {
    private final String text;

    private Uri(String text) {
        this.text = text;
    }

    public static Uri parse(String text) {
        return new Uri(text);
    }

    @Override
    public String toString() {
        return text;
    }
}
