// Outside addresses the page opens in the system browser.

/** WhatsApp's click-to-chat address; the phone's digits follow it. */
export const WHATSAPP_BASE = 'https://wa.me/';
