package android.content;

import android.os.Parcelable;

import java.util.ArrayList;
import java.util.List;

// The phone's intent, reduced to the calls the game makes for sharing. It keeps every call in
// order, so the test sees exactly how the game built it.
public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final String EXTRA_SUBJECT = "android.intent.extra.SUBJECT";

    private final List<String> calls = new ArrayList<>();

    public Intent setAction(String action) {
        calls.add("setAction " + action);
        return this;
    }

    public Intent setType(String type) {
        calls.add("setType " + type);
        return this;
    }

    public Intent putExtra(String name, String value) {
        calls.add("putExtra " + name + " " + value);
        return this;
    }

    public Intent putExtra(String name, Parcelable value) {
        calls.add("putExtra " + name + " " + value);
        return this;
    }

    public String describe() {
        return String.join("; ", calls);
    }
}
