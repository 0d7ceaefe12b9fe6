// What each campaign found in the program while it was written, and how it was mended.
// Keys are the campaign names the tests report under.
export const MENDED = {
};
