package android.os;

// The phone's marker for what an intent can carry; here only so the game's calls resolve as
// they do on the phone.
public interface Parcelable {
}
